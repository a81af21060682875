// A printer that collects the bytes of one printout and sends them whole.
#pragma once
#include <string>

#include "print/printer_device.h"

namespace rq {

class JobPrinter : public PrinterDevice {
 public:
  bool write(const std::string& bytes) override {
    job_ += bytes;
    return true;
  }
  bool endJob() override;
  void beginJob(const std::string& name) override { name_ = name; }

 protected:
  // Sends one finished job; false when it could not be delivered.
  virtual bool send(const std::string& bytes, const std::string& name) = 0;

 private:
  std::string job_;
  std::string name_;
};

}  // namespace rq
