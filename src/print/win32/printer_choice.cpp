#include <cstdlib>

#include "print/file_printer.h"
#include "print/printer_device.h"
#include "print/win32/spooler_printer.h"

namespace rq {

// On Windows: LPT1.PRN and file: as on Linux; the print spooler's default
// printer (printer), a named one (printer:NAME), and PDF files through the
// system's PDF printer (pdf:FOLDER).
std::unique_ptr<PrinterDevice> OpenPrinterFromEnvironment(const std::string& startDir) {
  const char* env = std::getenv("RQ_PRINTER");
  std::string setting = env ? env : "";
  if (setting.empty()) return std::make_unique<FilePrinter>(startDir + "/LPT1.PRN");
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
