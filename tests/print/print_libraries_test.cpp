// The PDF and CUPS printers open their libraries at the first printout. A
// library that cannot be loaded makes its printers off line, and the
// program goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "print/cups_library.h"
#include "print/cups_printer.h"
#include "print/pdf_library.h"
#include "print/pdf_printer.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "print/printer_device.h"
#include "support/test_support.h"

namespace rq {
namespace {

class PrintLibrariesTest : public test::ScreenTest {};

// The name the build found the library under is the one the loader knows.
TEST_F(PrintLibrariesTest, LibrariesBuiltInLoadByTheirOwnName) {
  EXPECT_EQ(PdfLibraryLoads(), PdfLibraryBuiltIn());
  EXPECT_EQ(CupsLibraryLoads(), CupsLibraryBuiltIn());
}

TEST_F(PrintLibrariesTest, ALibraryThatCannotBeLoadedIsAPrinterOffLine) {
  // A CUPS queue can only show the difference where a scheduler runs.
  const char* queue = std::getenv("RQ_CUPS_QUEUE");
  struct Case {
    const char* what;
    const char* missing;
    bool cups;
  };
  const Case cases[] = {
      {"PDF files without libharu", "RQ_PDF_LIBRARY", false},
      {"CUPS queue without libcups", "RQ_CUPS_LIBRARY", true},
      {"CUPS queue without libharu, which makes its PDF", "RQ_PDF_LIBRARY", true},
  };
  for (const Case& c : cases) {
    if (c.cups && !queue) continue;
    auto printer = [&]() -> std::unique_ptr<PrinterDevice> {
      if (c.cups) return std::make_unique<CupsPrinter>(queue);
      return std::make_unique<PdfPrinter>(dir);
    };
    SetPrinterDevice(printer());
    if (PdfLibraryBuiltIn() && (!c.cups || CupsLibraryBuiltIn())) {
      EXPECT_EQ(PrinterStatus(), PrinterState::Ready) << c.what;
    }

    setenv(c.missing, "librq-no-such-library.so.0", 1);
    SetPrinterDevice(printer());
    keys({'k'});
    const size_t seen = backend.screensAtKeys().size();
    EXPECT_FALSE(PrintJob("").ready()) << c.what;
    ASSERT_GT(backend.screensAtKeys().size(), seen) << c.what;
    EXPECT_NE(backend.screensAtKeys().back().find(" PRINTER IS OFFLINE "), std::string::npos) << c.what;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.what;
    unsetenv(c.missing);
  }
}

}  // namespace
}  // namespace rq
