// Where printed bytes go: the interface every printer kind implements, and
// the one device the program prints to.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rq {

// Status bytes as the printer kinds report them; each falls under its own
// test of the status byte.
inline constexpr uint8_t kStatusReady = 0x90, kStatusOutOfPaper = 0xB0, kStatusOffLine = 0x80,
                         kStatusBusy = 0x10, kStatusError = 0x98;

// The status of a printer that makes a new file in a folder for what it
// prints: off line when the folder is missing or not a folder, a printer
// error when no file can be made there.
uint8_t NewFileStatus(const std::string& folder);

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Writes bytes; false when the write failed.
  virtual bool write(std::string_view bytes) = 0;
  // Writes text and carriage return, line feed, as one write.
  virtual bool writeLine(std::string_view text);
  // The status byte as the PC printer services report it (90h ready).
  virtual uint8_t statusByte() = 0;
  // The reset pulse.
  virtual void reset() = 0;
  // A printout begins: its bytes follow, under its name for devices that
  // keep jobs ("" when it has none).
  virtual void beginJob(const std::string&) {}
  // The printout has ended; false when a device that sends whole jobs
  // could not deliver it.
  virtual bool endJob() { return true; }
  // True while a job sent by this device is still in the printer's queue.
  virtual bool jobPending() { return false; }
  // After a failed write or job: where it went and why ("PATH: reason").
  virtual std::string failure() const { return ""; }
  // The printer as the user named or knows it, in code page 437, shown
  // under a message that it is not ready; "" where none is shown.
  virtual std::string shownName() const { return ""; }
};

// The device named by RQ_PRINTER; when unset, LPT1.PRN in startDir on
// Linux and the default printer on Windows.
std::unique_ptr<PrinterDevice> OpenPrinterFromEnvironment(const std::string& startDir);

// The device printouts go to. Until one is set it is a printer that is off
// line and takes nothing, so no printout runs without a chosen device.
PrinterDevice& CurrentPrinterDevice();
void SetPrinterDevice(std::unique_ptr<PrinterDevice> device);

}  // namespace rq
