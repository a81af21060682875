// How RQ_PRINTER names the printer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "print/cups_printer.h"
#include "print/device_printer.h"
#include "print/file_printer.h"
#include "print/pdf_printer.h"
#include "print/printer_device.h"
#include "support/test_support.h"
#ifdef _WIN32
#include "print/win32/spooler_printer.h"
#endif

namespace rq {
namespace {

// The printer's kind and where it goes, as "kind where".
std::string Described(const PrinterDevice& p) {
  // A pointer dynamic_cast gives null for another kind, so the casts are tried in turn and the
  // first that fits returns. Should one printer class ever derive from another here, the derived
  // one must be tested first.
  if (auto* f = dynamic_cast<const FilePrinter*>(&p)) return "file " + f->path();
  if (auto* d = dynamic_cast<const DevicePrinter*>(&p)) return "device " + d->path();
  if (auto* f = dynamic_cast<const PdfPrinter*>(&p)) return "pdf " + f->folder();
  // An empty queue leaves the trailing space, hence the expected "cups " for the bare setting
  // "cups".
  if (auto* c = dynamic_cast<const CupsPrinter*>(&p)) return "cups " + c->queue();
#ifdef _WIN32
  if (auto* s = dynamic_cast<const SpoolerPrinter*>(&p)) {
    const SpoolerTarget& t = s->target();
    // The folder part appears only when one is set: the setting "printer" gives "spooler ", while
    // "pdf:C:\PDF" ends in " into C:\PDF".
    return "spooler " + t.printer + (t.outputFolder.empty() ? "" : " into " + t.outputFolder);
  }
#endif
  // No row expects this text, so a printer of another kind fails the comparison.
  return "unknown";
}

TEST(PrinterChoice, RqPrinterNamesKindAndPlace) {
  struct Case {
    std::optional<std::string> setting;  // nullopt: unset
    std::string printer;
  } cases[] = {
#ifdef _WIN32
      // The default printer, as Windows prints.
      {std::nullopt, "spooler "},
      {"", "spooler "},
      {"file:C:\\OUT\\X.PRN", "file C:\\OUT\\X.PRN"},
      {"file:relative.prn", "file relative.prn"},
      {"printer", "spooler "},
      {"printer:Office Laser", "spooler Office Laser"},
      {"pdf:C:\\PDF", std::string("spooler ") + kSystemPdfPrinter + " into C:\\PDF"},
      // No device paths nor CUPS on Windows: those are files too.
      {"/dev/lp0", "file /dev/lp0"},
      {"cups:Office_Laser", "file cups:Office_Laser"},
      {"printers", "file printers"},
#else
      {std::nullopt, "file /start/LPT1.PRN"},
      {"", "file /start/LPT1.PRN"},
      {"file:/var/out/x.prn", "file /var/out/x.prn"},
      {"file:relative.prn", "file relative.prn"},
      {"/dev/usb/lp0", "device /dev/usb/lp0"},
      {"/dev/lp0", "device /dev/lp0"},
      {"pdf:/home/office/pdf", "pdf /home/office/pdf"},
      {"cups", "cups "},
      {"cups:Office_Laser", "cups Office_Laser"},
      // Anything else is a file, so no printout is lost to a typing slip.
      {"printout.txt", "file printout.txt"},
      {"cupsy", "file cupsy"},
#endif
  };
  const test::SavedEnvironment saved;
  for (const Case& c : cases) {
    if (c.setting) {
      ::setenv("RQ_PRINTER", c.setting->c_str(), 1);
    } else {
      ::unsetenv("RQ_PRINTER");
    }
    auto printer = OpenPrinterFromEnvironment("/start");
    ASSERT_TRUE(printer);
    EXPECT_EQ(Described(*printer), c.printer) << c.setting.value_or("(unset)");
  }
}

}  // namespace
}  // namespace rq
