/*
 * Maps the RQ_PRINTER setting to a printer kind, testing its prefixes in turn and falling back to
 * a print file.
 */
#include <cstdlib>

#include "print/cups_printer.h"
#include "print/device_printer.h"
#include "print/file_printer.h"
#include "print/pdf_printer.h"
#include "print/printer_device.h"

namespace rq {

std::unique_ptr<PrinterDevice> OpenPrinterFromEnvironment(const std::string& startDir) {
  const char* env = std::getenv("RQ_PRINTER");
  // An unset variable (null) and an empty one are treated alike.
  std::string setting = env ? env : "";
  if (setting.empty()) return std::make_unique<FilePrinter>(startDir + "/LPT1.PRN");
  // rfind from 0 matches only at the start; file:cups thus names a file called cups, not the print
  // queue.
  if (setting.rfind("file:", 0) == 0) return std::make_unique<FilePrinter>(setting.substr(5));
  // Here the prefix belongs to the device's path, so it stays.
  if (setting.rfind("/dev/", 0) == 0) return std::make_unique<DevicePrinter>(setting);
  if (setting.rfind("pdf:", 0) == 0) return std::make_unique<PdfPrinter>(setting.substr(4));
  if (setting == "cups") return std::make_unique<CupsPrinter>("");
  if (setting.rfind("cups:", 0) == 0) return std::make_unique<CupsPrinter>(setting.substr(5));
  // Anything else is taken as a file path, so output is never lost.
  return std::make_unique<FilePrinter>(setting);
}

}  // namespace rq
