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
  // One printout has ended (the program waits for a key next); false when
  // a device that sends whole jobs could not deliver it.
  virtual bool endJob() { return true; }
  // The name of the printout being printed, for devices that keep jobs.
  virtual void setJobName(const std::string&) {}
  // True while a job sent by this device is still in the printer's queue.
  virtual bool jobPending() { return false; }
};

// Bytes appended to a file; always ready.
// Bytes appended to a file; always ready. A printout is gathered and
// written when it ends (or when much has gathered), not line by line.
class FilePrinter : public PrinterDevice {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  bool write(const std::string& bytes) override;
  bool endJob() override { return flush(); }
  uint8_t statusByte() override { return 0x90; }
  void reset() override {}
  const std::string& path() const { return path_; }

 private:
  bool flush();
  std::string path_;
  std::string pending_;
  int fd_ = -1;
};

// A Linux printer device (/dev/lp0, /dev/usb/lp0): status and reset
// through the driver's ioctls.
class DevicePrinter : public PrinterDevice {
 public:
  // A write that makes no progress for stallMs counts as failed, so a
  // printer switched off mid-job cannot hang the program for good.
  explicit DevicePrinter(std::string path, int stallMs = 30000)
      : path_(std::move(path)), stallMs_(stallMs) {}
  ~DevicePrinter() override;
  bool write(const std::string& bytes) override;
  uint8_t statusByte() override;
  void reset() override;

 private:
  bool open();
  std::string path_;
  int stallMs_;
  int fd_ = -1;
};

// Captures bytes in memory with a settable status: the printer of tests.
class MemoryPrinter : public PrinterDevice {
 public:
  bool write(const std::string& bytes) override;
  uint8_t statusByte() override;
  void reset() override { ++resets; }
  bool endJob() override {
    ++jobs;
    return true;
  }

  std::string bytes;
  uint8_t status = 0x90;
  // Status bytes returned one by one before falling back to status (a busy
  // printer that becomes ready, say).
  std::string statusQueue;
  bool failWrites = false;
  int resets = 0;
  int jobs = 0;
};

// Collects the bytes of one printout; the subclass sends them whole.
class JobPrinter : public PrinterDevice {
 public:
  bool write(const std::string& bytes) override {
    job_ += bytes;
    return true;
  }
  bool endJob() override;
  void setJobName(const std::string& name) override { name_ = name; }
 protected:
  // Sends one finished job; false when it could not be delivered.
  virtual bool send(const std::string& bytes, const std::string& name) = 0;

 private:
  std::string job_;
  std::string name_;
};

// One PDF file per printout in a folder.
class PdfPrinter : public JobPrinter {
 public:
  explicit PdfPrinter(std::string folder) : folder_(std::move(folder)) {}
  uint8_t statusByte() override;
  void reset() override {}
  const std::string& lastFile() const { return lastFile_; }

 protected:
  bool send(const std::string& bytes, const std::string& name) override;

 private:
  std::string folder_;
  std::string lastFile_;
};

// A CUPS queue ("" for the default destination); each printout is sent as
// the PDF of PdfPrinter, so the queue does not re-paginate the text.
class CupsPrinter : public JobPrinter {
 public:
  explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}
  uint8_t statusByte() override;
  void reset() override {}
  bool jobPending() override;

 protected:
  bool send(const std::string& bytes, const std::string& name) override;

 private:
  std::string destination();
  std::string queue_;
  int lastJob_ = 0;
};

// The device named by RQ_PRINTER, or LPT1.PRN in startDir when unset.
std::unique_ptr<PrinterDevice> openPrinterFromEnvironment(const std::string& startDir);

PrinterDevice& printerDevice();
void setPrinterDevice(std::unique_ptr<PrinterDevice> device);

}  // namespace rq
