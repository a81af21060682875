#include "print/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/write_all.h"

namespace rq {

DevicePrinter::~DevicePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

bool DevicePrinter::open() {
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  return fd_ >= 0;
}

bool DevicePrinter::write(const std::string& bytes) {
  if (!open()) return false;
  // The printer may take nothing for a while: wait for room, but not for ever.
  return writeAll(fd_, bytes, stallMs_);
}

uint8_t DevicePrinter::statusByte() {
  if (!open()) return 0x00;  // not selected: off line
  int status = 0;
  if (::ioctl(fd_, LPGETSTATUS, &status) != 0) return 0x90;  // a driver without status
  // The lp driver reports the port's raw status register; the PC printer
  // services hand it on with the fault (bit 3) and acknowledge (bit 6)
  // lines inverted, which is the byte the status tests expect.
  return static_cast<uint8_t>(status ^ 0x48);
}

// The USB printer driver knows no reset line; its soft reset stands in.
constexpr unsigned long kUsbSoftReset = _IOC(_IOC_NONE, 'P', 7, 0);

void DevicePrinter::reset() {
  if (!open()) return;
  if (::ioctl(fd_, LPRESET) != 0) ::ioctl(fd_, kUsbSoftReset);
}

}  // namespace rq
