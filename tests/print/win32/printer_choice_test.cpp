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
      {std::nullopt, "spooler |"},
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

// A print file named as a device is refused, never made through the
// \\?\ form, where Windows tools could not open it; its path is shown under
// the message. A usual name prints.
TEST(WindowsPrintFile, ADevicesNameIsAPrinterErrorAndMakesNoFile) {
  const std::string dir = test::MakeTempDir();
  FilePrinter device(dir + "\\LPT1.PRN");
  EXPECT_EQ(device.statusByte(), kStatusError);
  EXPECT_FALSE(device.write("x\r\n") && device.endJob());
  EXPECT_EQ(device.shownName(), dir + "\\LPT1.PRN");
  FilePrinter usual(dir + "\\PRINTOUT.PRN");
  EXPECT_EQ(usual.statusByte(), kStatusReady);
  EXPECT_TRUE(usual.write("x\r\n") && usual.endJob());
  EXPECT_EQ(test::ReadFile(dir + "\\PRINTOUT.PRN"), "x\r\n");
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
