// A printer that sends each printout whole, as one PDF: the pages are laid
// out as their form feeds come, so a long printout is not held as text.
#pragma once
#include <memory>
#include <string>

#include "print/job_pages.h"
#include "print/printer_device.h"

namespace rq {

class JobPrinter : public PrinterDevice {
 public:
  bool write(const std::string& bytes) override;
  bool endJob() override;
  void beginJob(const std::string& name) override { name_ = name; }

 protected:
  // Sends one finished job's PDF (empty when the PDF library failed);
  // false when it could not be delivered.
  virtual bool send(const std::string& pdf, const std::string& name) = 0;

 private:
  // Lays out the pages whose form feed has come and whose form-feed line
  // is whole; the rest waits for more bytes.
  void addFinishedPages();
  void addPage(const std::vector<std::string>& lines);
  bool pagesAdded() const { return pagesAdded_; }
  std::unique_ptr<JobPdf> pdf_;
  bool pagesAdded_ = false;  // a page with lines is in the PDF
  size_t blankPages_ = 0;    // empty pages held back until one with lines
  std::string pending_;  // the bytes of the page not finished yet
  std::string opening_;  // the job's first bytes, for a name when it has none
  bool printed_ = false;
  std::string name_;
};

}  // namespace rq
