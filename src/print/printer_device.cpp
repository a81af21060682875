#include "print/printer_device.h"

#include "platform/console.h"
#include "print/printer.h"

namespace rq {

namespace {

class NoPrinter : public PrinterDevice {
 public:
  bool write(const std::string&) override { return false; }
  uint8_t statusByte() override { return 0x00; }  // not selected: off line
  void reset() override {}
};

std::unique_ptr<PrinterDevice>& slot() {
  static std::unique_ptr<PrinterDevice> device;
  return device;
}

}  // namespace

PrinterDevice& printerDevice() {
  if (!slot()) slot() = std::make_unique<NoPrinter>();
  return *slot();
}

void setPrinterDevice(std::unique_ptr<PrinterDevice> device) {
  slot() = std::move(device);
  setBeforeKeyWait([] {
    if (slot()) EndPrintJob();
  });
}

}  // namespace rq
