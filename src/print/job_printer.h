// A printer that sends each printout whole, as one PDF: the pages are laid
// out as their form feeds come, so a long printout is not held as text.
#pragma once
#include <memory>
#include <string>

#include "print/job_pages.h"
#include "print/printer_device.h"
#include "print/printout_pages.h"

namespace rq {

class JobPrinter : public PrinterDevice {
 public:
  bool write(std::string_view bytes) override;
  bool endJob() override;
  void beginJob(const std::string& name) override { name_ = name; }

 protected:
  // Sends one finished job's PDF (empty when the PDF library failed);
  // false when it could not be delivered.
  virtual bool send(const std::string& pdf, const std::string& name) = 0;

 private:
  void addPages(const std::vector<PrintoutPages::Page>& pages);
  PrintoutPages pages_;
  std::unique_ptr<JobPdf> pdf_;
  std::string name_;
};

}  // namespace rq
