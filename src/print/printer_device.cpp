#include "print/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/console.h"
#include "platform/run_time_error.h"

namespace rq {

namespace {

std::unique_ptr<PrinterDevice>& slot() {
  static std::unique_ptr<PrinterDevice> device;
  return device;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FilePrinter::~FilePrinter() {
  flush();
  if (fd_ >= 0) ::close(fd_);
}

bool FilePrinter::write(const std::string& bytes) {
  pending_ += bytes;
  return pending_.size() < 65536 || flush();
}

bool FilePrinter::flush() {
  if (pending_.empty()) return true;
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd_ >= 0 && writeAll(fd_, pending_);
  pending_.clear();
  return ok;
}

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

bool MemoryPrinter::write(const std::string& b) {
  if (failWrites) return false;
  bytes += b;
  return true;
}

uint8_t MemoryPrinter::statusByte() {
  if (!statusQueue.empty()) {
    uint8_t s = static_cast<uint8_t>(statusQueue.front());
    statusQueue.erase(0, 1);
    return s;
  }
  return status;
}

std::unique_ptr<PrinterDevice> openPrinterFromEnvironment(const std::string& startDir) {
  const char* env = std::getenv("RQ_PRINTER");
  std::string setting = env ? env : "";
  if (setting.empty()) return std::make_unique<FilePrinter>(startDir + "/LPT1.PRN");
  if (setting.rfind("file:", 0) == 0) return std::make_unique<FilePrinter>(setting.substr(5));
  if (setting.rfind("/dev/", 0) == 0) return std::make_unique<DevicePrinter>(setting);
  if (setting.rfind("pdf:", 0) == 0) return std::make_unique<PdfPrinter>(setting.substr(4));
  if (setting == "cups") return std::make_unique<CupsPrinter>("");
  if (setting.rfind("cups:", 0) == 0) return std::make_unique<CupsPrinter>(setting.substr(5));
  // Anything else is taken as a file path, so output is never lost.
  return std::make_unique<FilePrinter>(setting);
}

PrinterDevice& printerDevice() {
  if (!slot()) slot() = std::make_unique<MemoryPrinter>();
  return *slot();
}

void setPrinterDevice(std::unique_ptr<PrinterDevice> device) {
  slot() = std::move(device);
  setBeforeKeyWait([] {
    if (slot() && !slot()->endJob())
      runTimeError(dos_error::WriteError, "sending the printout to the printer");
  });
}

}  // namespace rq
