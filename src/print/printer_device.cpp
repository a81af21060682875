#include "print/printer_device.h"

#include "platform/file_system.h"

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

uint8_t NewFileStatus(const std::string& folder) {
  if (!IsFolder(folder)) return kStatusOffLine;
  return CanCreateIn(folder) ? kStatusReady : kStatusError;
}

PrinterDevice& CurrentPrinterDevice() {
  if (!DeviceSlot()) DeviceSlot() = std::make_unique<NoPrinter>();
  return *DeviceSlot();
}

void SetPrinterDevice(std::unique_ptr<PrinterDevice> device) { DeviceSlot() = std::move(device); }

}  // namespace rq
