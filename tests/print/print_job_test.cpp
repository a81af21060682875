#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/run_time_error.h"
#include "print/file_printer.h"
#include "print/pdf_library.h"
#include "print/pdf_printer.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "print/printer_device.h"
#include "support/test_support.h"

namespace rq {
namespace {

using Pages = std::vector<std::vector<std::string>>;

TEST(PrintJobPages, SplitAtFormFeeds) {
  struct Case {
    const char* name;
    std::string bytes;
    Pages pages;
  };
  const std::vector<Case> cases = {
      {"one page ended by a form-feed line", "a\r\nb\r\n\f\r\n", {{"a", "b"}}},
      {"two pages", "a\r\n\f\r\nb\r\n\f\r\n", {{"a"}, {"b"}}},
      {"bare form feed of the calendar", "x\r\n            \r\n\f", {{"x", "            "}}},
      {"empty lines kept", "a\r\n\r\n\r\nb\r\n\f\r\n", {{"a", "", "", "b"}}},
      {"no form feed at all", "a\r\nb\r\n", {{"a", "b"}}},
      {"trailing spaces kept", "a  \r\n\f\r\n", {{"a  "}}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitJobPages(c.bytes), c.pages) << c.name;
}

TEST(PrintJobNames, DefaultNameIsTheFirstLineAfterTheTitle) {
  std::string bytes = TitleLine() + "\r\n\r\n       Summary Report Through the Month of Sep\r\n\f\r\n";
  EXPECT_EQ(DefaultJobName(bytes), "Summary Report Through the Month of Sep");
  EXPECT_EQ(JobFileStem("Class Summary SMITH.GR1 Sep"), "Class_Summary_SMITH_GR1_Sep");
  EXPECT_EQ(JobFileStem("../../etc/passwd"), "etc_passwd");
}

using test::RunCommand;

class PdfPrinterTest : public test::ScreenTest {};

TEST_F(PdfPrinterTest, OnePdfPerPrintoutWithAPagePerFormFeed) {
  if (!PdfLibraryBuiltIn()) GTEST_SKIP() << "built without libharu: no PDF printer";
  SetPrinterDevice(std::make_unique<PdfPrinter>(dir));
  PrintJobName("Monthly Report Sep");
  PrintTitleLine();
  PrintLine("first page");
  PrintFormFeed();
  PrintLine(std::string(80, 'W'));
  PrintFormFeed();
  EndPrintJob();
  PrintTitleLine();
  PrintLine("second printout");
  PrintFormFeed();
  EndPrintJob();

  std::vector<std::string> pdfs;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path().string());
  std::sort(pdfs.begin(), pdfs.end());
  ASSERT_EQ(pdfs.size(), 2u);
  EXPECT_NE(pdfs[0].find("Monthly_Report_Sep-"), std::string::npos) << pdfs[0];
  EXPECT_EQ(test::ReadFile(pdfs[0]).rfind("%PDF-", 0), 0u);
  if (RunCommand("command -v pdfinfo").empty()) GTEST_SKIP() << "pdfinfo not installed";
  EXPECT_NE(RunCommand("pdfinfo '" + pdfs[0] + "'").find("Pages:           2"), std::string::npos);
  std::string text = RunCommand("pdftotext -layout '" + pdfs[0] + "' -");
  EXPECT_NE(text.find("first page"), std::string::npos);
  // All 80 columns stand on the page.
  EXPECT_NE(text.find(std::string(80, 'W')), std::string::npos);
}

TEST_F(PdfPrinterTest, TheLongestPageFitsOnOneSheet) {
  if (!PdfLibraryBuiltIn()) GTEST_SKIP() << "built without libharu: no PDF printer";
  SetPrinterDevice(std::make_unique<PdfPrinter>(dir));
  PrintTitleLine();
  for (int i = 2; i <= 66; ++i) PrintLine("line " + std::to_string(i));
  PrintFormFeed();
  EndPrintJob();
  if (RunCommand("command -v pdfinfo").empty()) GTEST_SKIP() << "pdfinfo not installed";
  std::string pdf;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".pdf") pdf = e.path().string();
  std::string info = RunCommand("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  EXPECT_NE(RunCommand("pdftotext -layout '" + pdf + "' -").find("line 66"), std::string::npos);
}

TEST_F(PdfPrinterTest, AMissingFolderIsAPrinterOffLine) {
  SetPrinterDevice(std::make_unique<PdfPrinter>(dir + "/missing"));
  EXPECT_EQ(PrinterStatus(), PrinterState::OffLine);
}

TEST_F(PdfPrinterTest, TheNextKeyWaitEndsTheJob) {
  auto device = std::make_unique<MemoryPrinter>();
  MemoryPrinter* memory = device.get();
  SetPrinterDevice(std::move(device));
  PrintLine("x");
  keys({'a'});
  ReadKey();
  EXPECT_EQ(memory->jobs, 1);
}

TEST_F(PdfPrinterTest, APrintFileGetsEachPrintoutWholeAtItsEnd) {
  SetPrinterDevice(std::make_unique<FilePrinter>(dir + "/LPT1.PRN"));
  PrintTitleLine();
  PrintFormFeed();
  keys({'x'});
  ReadKey();  // the program waits: the printout is over
  EXPECT_EQ(test::ReadFile(dir + "/LPT1.PRN"), TitleLine() + "\r\n\f\r\n");

  // A print file that cannot be written stops the program at the end of
  // the printout, as a failed printer write does.
  SetPrinterDevice(std::make_unique<FilePrinter>(dir + "/no/such/folder/LPT1.PRN"));
  PrintLine("lost");
  try {
    EndPrintJob();
    ADD_FAILURE() << "no stop";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, 101);
  }
}

}  // namespace
}  // namespace rq
