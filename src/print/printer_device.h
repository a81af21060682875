// Where printed bytes go. One device is open for the whole run; which one
// is set by RQ_PRINTER (unset or file:PATH a file, /dev/... a printer
// device).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace rq {

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Writes bytes; false when the write failed.
  virtual bool write(const std::string& bytes) = 0;
  // The status byte as the PC printer services report it (90h ready).
  virtual uint8_t statusByte() = 0;
  // The reset pulse.
  virtual void reset() = 0;
  // One printout has ended (the program waits for a key next).
  virtual void endJob() {}
};

// Bytes appended to a file; always ready.
class FilePrinter : public PrinterDevice {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  bool write(const std::string& bytes) override;
  uint8_t statusByte() override { return 0x90; }
  void reset() override {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

// A Linux printer device (/dev/lp0, /dev/usb/lp0): status and reset
// through the driver's ioctls.
class DevicePrinter : public PrinterDevice {
 public:
  explicit DevicePrinter(std::string path) : path_(std::move(path)) {}
  ~DevicePrinter() override;
  bool write(const std::string& bytes) override;
  uint8_t statusByte() override;
  void reset() override;

 private:
  bool open();
  std::string path_;
  int fd_ = -1;
};

// Captures bytes in memory with a settable status: the printer of tests.
class MemoryPrinter : public PrinterDevice {
 public:
  bool write(const std::string& bytes) override;
  uint8_t statusByte() override;
  void reset() override { ++resets; }
  void endJob() override { ++jobs; }

  std::string bytes;
  uint8_t status = 0x90;
  // Status bytes returned one by one before falling back to status (a busy
  // printer that becomes ready, say).
  std::string statusQueue;
  bool failWrites = false;
  int resets = 0;
  int jobs = 0;
};

// The device named by RQ_PRINTER, or LPT1.PRN in startDir when unset.
std::unique_ptr<PrinterDevice> openPrinterFromEnvironment(const std::string& startDir);

PrinterDevice& printerDevice();
void setPrinterDevice(std::unique_ptr<PrinterDevice> device);

}  // namespace rq
