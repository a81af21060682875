#include "print/printer_device.h"

#include <cstring>

#include "platform/files/file_system.h"

namespace rq {

namespace {

class NoPrinter : public PrinterDevice {
 public:
  bool write(std::string_view) override { return false; }
  uint8_t statusByte() override { return 0x00; }  // not selected: off line
  void reset() override {}
};

std::unique_ptr<PrinterDevice>& DeviceSlot() {
  static std::unique_ptr<PrinterDevice> device;
  return device;
}

}  // namespace

bool PrinterDevice::writeLine(std::string_view text) {
  // A printed line fits here; a device that writes at once gets the line
  // and its end in one write.
  char bytes[256];
  if (text.size() + 2 <= sizeof bytes) {
    std::memcpy(bytes, text.data(), text.size());
    std::memcpy(bytes + text.size(), "\r\n", 2);
    return write(std::string_view(bytes, text.size() + 2));
  }
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text).append("\r\n");
  return write(line);
}

uint8_t NewFileStatus(const std::string& folder) {
  if (!IsFolder(folder)) return kStatusOffLine;
  return CanCreateIn(folder) ? kStatusReady : kStatusError;
}

PrinterDevice& CurrentPrinterDevice() {
  std::unique_ptr<PrinterDevice>& device = DeviceSlot();
  if (!device) device = std::make_unique<NoPrinter>();
  return *device;
}

void SetPrinterDevice(std::unique_ptr<PrinterDevice> device) { DeviceSlot() = std::move(device); }

}  // namespace rq
