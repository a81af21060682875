#include "print/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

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
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    // The printer takes nothing just now: wait for room, but not for ever.
    pollfd p{fd_, POLLOUT, 0};
    int r = ::poll(&p, 1, stallMs_);
    if (r == 0) return false;
    if (r < 0 && errno != EINTR) return false;
    if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
  }
  return true;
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
