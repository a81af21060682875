#include "print/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace rq {

namespace {

// The lp driver reports the port's raw status register; the PC printer
// services hand it on with the fault (bit 3) and acknowledge (bit 6)
// lines inverted, which is the byte the status tests expect.
uint8_t PcStatusOf(int status) { return static_cast<uint8_t>(status ^ 0x48); }

// A driver without a status call says so with one of these.
bool StatusNotSupported(int error) { return error == ENOTTY || error == EINVAL; }

}  // namespace

bool DevicePrinter::open() {
  if (!fd_.valid()) fd_.reset(::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return fd_.valid();
}

bool DevicePrinter::write(std::string_view bytes) {
  int e = open() ? WriteToPrinter(fd_.get(), bytes, limit_) : errno;
  if (e == 0) return true;
  failure_ = PrinterFailure(path_, e, limit_);
  return false;
}

uint8_t DevicePrinter::statusByte() {
  int status = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!open()) return kStatusOffLine;
    if (::ioctl(fd_.get(), LPGETSTATUS, &status) == 0) return PcStatusOf(status);
    if (StatusNotSupported(errno)) return kStatusReady;
    // The descriptor went bad (a USB printer unplugged and plugged in
    // again): open the device once more; a device that is gone is off line.
    fd_.reset();
  }
  return kStatusOffLine;
}

// The USB printer driver knows no reset line; its soft reset stands in.
constexpr unsigned long kUsbSoftReset = _IOC(_IOC_NONE, 'P', 7, 0);

void DevicePrinter::reset() {
  if (!open()) return;
  if (::ioctl(fd_.get(), LPRESET) != 0) ::ioctl(fd_.get(), kUsbSoftReset);
}

}  // namespace rq
