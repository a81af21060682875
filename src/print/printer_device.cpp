#include "print/printer_device.h"


namespace rq {

namespace {

class NoPrinter : public PrinterDevice {
 public:
  bool write(const std::string&) override { return false; }
  uint8_t statusByte() override { return 0x00; }  // not selected: off line
  void reset() override {}
};

std::unique_ptr<PrinterDevice>& DeviceSlot() {
  static std::unique_ptr<PrinterDevice> device;
  return device;
}

}  // namespace

PrinterDevice& CurrentPrinterDevice() {
  if (!DeviceSlot()) DeviceSlot() = std::make_unique<NoPrinter>();
  return *DeviceSlot();
}

void SetPrinterDevice(std::unique_ptr<PrinterDevice> device) { DeviceSlot() = std::move(device); }

}  // namespace rq
