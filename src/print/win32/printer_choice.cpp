#include <cstdlib>

#include "print/file_printer.h"
#include "print/printer_device.h"
#include "print/win32/spooler_printer.h"

namespace rq {

// On Windows: the print spooler's default printer (no setting, or
// printer), a named one (printer:NAME), PDF files through the system's PDF
// printer (pdf:FOLDER), and a print file (file:PATH) as on Linux.
std::unique_ptr<PrinterDevice> OpenPrinterFromEnvironment(const std::string&) {
  const char* env = std::getenv("RQ_PRINTER");
  std::string setting = env ? env : "";
  if (setting.empty()) return std::make_unique<SpoolerPrinter>(SpoolerTarget{});
  if (setting.rfind("file:", 0) == 0) return std::make_unique<FilePrinter>(setting.substr(5));
  if (setting == "printer") return std::make_unique<SpoolerPrinter>(SpoolerTarget{});
  if (setting.rfind("printer:", 0) == 0)
    return std::make_unique<SpoolerPrinter>(SpoolerTarget{setting.substr(8), ""});
  if (setting.rfind("pdf:", 0) == 0)
    return std::make_unique<SpoolerPrinter>(SpoolerTarget{kSystemPdfPrinter, setting.substr(4)});
  // Anything else is taken as a file path, so output is never lost.
  return std::make_unique<FilePrinter>(setting);
}

}  // namespace rq
