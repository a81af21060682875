// How RQ_PRINTER names the printer on Windows, where the spooler's
// printers take the place of the device, PDF and CUPS printers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "print/file_printer.h"
#include "print/printer_device.h"
#include "print/win32/spooler_printer.h"
#include "support/test_support.h"

namespace rq {
namespace {

// The printer's kind and where it goes, as "kind where".
std::string Described(const PrinterDevice& p) {
  if (auto* f = dynamic_cast<const FilePrinter*>(&p)) return "file " + f->path();
  if (auto* s = dynamic_cast<const SpoolerPrinter*>(&p))
    return "spooler " + s->target().printer + "|" + s->target().outputFolder;
  return "unknown";
}

TEST(WindowsPrinterChoice, RqPrinterNamesKindAndPlace) {
  struct Case {
    std::optional<std::string> setting;  // nullopt: unset
    std::string printer;
  } cases[] = {
      {std::nullopt, "file C:\\start/LPT1.PRN"},
      {"file:D:\\out\\x.prn", "file D:\\out\\x.prn"},
      {"printer", "spooler |"},
      {"printer:Office Laser", "spooler Office Laser|"},
      {"pdf:C:\\PDF", "spooler Microsoft Print to PDF|C:\\PDF"},
      // The Linux printers are files here, so no printout is lost.
      {"cups:Office", "file cups:Office"},
      {"/dev/lp0", "file /dev/lp0"},
      {"printers", "file printers"},
  };
  const test::SavedEnvironment saved;
  for (const Case& c : cases) {
    if (c.setting) {
      ::setenv("RQ_PRINTER", c.setting->c_str(), 1);
    } else {
      ::unsetenv("RQ_PRINTER");
    }
    auto printer = OpenPrinterFromEnvironment("C:\\start");
    ASSERT_TRUE(printer);
    EXPECT_EQ(Described(*printer), c.printer) << c.setting.value_or("(unset)");
  }
}

}  // namespace
}  // namespace rq
