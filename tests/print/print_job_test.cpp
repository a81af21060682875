/*
 * Checks how the bytes of a printout become pages, names and finished jobs. The first tests call
 * the splitting and naming functions directly; the others install a printer device, feed it
 * through a PrintJob and look at what came out, as PDF files, a print file or bytes in memory. The
 * device has to be set before the job is made. SplitJobPages also serves as the yardstick for the
 * page count of PDFs that were fed piece by piece. Checks of PDF contents need the pdfinfo and
 * pdftotext commands and are skipped where pdfinfo is absent.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/program/run_time_error.h"
#include "print/file_printer.h"
#include "print/pdf_library.h"
#include "print/pdf_printer.h"
#include "print/job_pages.h"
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
  // The line end behind a form feed belongs to it and starts no new page, so "a\r\n\f\r\n" is one
  // page. Text without a closing form feed still makes a page, and spaces are kept even on a line
  // that has nothing else.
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
  // The name skips the title and the empty lines after it, and loses its indentation.
  std::string bytes = TitleLine() + "\r\n\r\n       Summary Report Through the Month of Sep\r\n\f\r\n";
  EXPECT_EQ(DefaultJobName(bytes), "Summary Report Through the Month of Sep");
  EXPECT_EQ(JobFileStem("Class Summary SMITH.GR1 Sep"), "Class_Summary_SMITH_GR1_Sep");
  // Dots and slashes turn into underscores and leading ones vanish, so a job name cannot add a
  // folder to the path of its file.
  EXPECT_EQ(JobFileStem("../../etc/passwd"), "etc_passwd");
}

using test::RunCommand;

class PdfPrinterTest : public test::ScreenTest {};

TEST_F(PdfPrinterTest, OnePdfPerPrintoutWithAPagePerFormFeed) {
  if (!PdfLibraryBuiltIn()) GTEST_SKIP() << "built without libharu: no PDF printer";
  SetPrinterDevice(std::make_unique<PdfPrinter>(dir));
  {
    // The block destroys this job before the second one starts on the same device.
    PrintJob job("Monthly Report Sep");
    job.titleLine();
    job.line("first page");
    job.formFeed();
    job.line(std::string(80, 'W'));
    job.formFeed();
    job.finish(AfterPrinting::Return);
  }
  PrintJob second("");
  second.titleLine();
  second.line("second printout");
  second.formFeed();
  second.finish(AfterPrinting::Return);

  std::vector<std::string> pdfs;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path().string());
  // A directory iterator promises no order; the checks below need the Monthly_Report file in
  // pdfs[0].
  std::sort(pdfs.begin(), pdfs.end());
  ASSERT_EQ(pdfs.size(), 2u);
  EXPECT_NE(pdfs[0].find("Monthly_Report_Sep-"), std::string::npos) << pdfs[0];
  EXPECT_EQ(test::ReadFile(pdfs[0]).rfind("%PDF-", 0), 0u);
  // The shell prints nothing for a command it cannot find. The checks above need no outside tool,
  // so they have already run by now.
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
  PrintJob job("");
  job.titleLine();
  for (int i = 2; i <= 66; ++i) job.line("line " + std::to_string(i));
  job.formFeed();
  job.finish(AfterPrinting::Return);
  if (RunCommand("command -v pdfinfo").empty()) GTEST_SKIP() << "pdfinfo not installed";
  std::string pdf;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".pdf") pdf = e.path().string();
  std::string info = RunCommand("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  // Points at 72 to the inch: 612 x 792 is 8.5 by 11 inches, US Letter.
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  EXPECT_NE(RunCommand("pdftotext -layout '" + pdf + "' -").find("line 66"), std::string::npos);
}

// The PDF is laid out a page at a time as the bytes come, in whatever
// pieces: it has the pages of the whole printout split at once, blank
// pages between others kept and none after the last form feed.
TEST_F(PdfPrinterTest, PagesLaidOutAsTheBytesComeAreThoseOfTheWholePrintout) {
  if (!PdfLibraryBuiltIn()) GTEST_SKIP() << "built without libharu: no PDF printer";
  if (RunCommand("command -v pdfinfo").empty()) GTEST_SKIP() << "pdfinfo not installed";
  // The last case has a form feed followed by a carriage return but no line feed. Fed byte by
  // byte, that return arrives before anything shows whether it belongs to a line end.
  const std::vector<std::string> printouts = {
      "a\r\n\f\r\nb\r\n\f\r\n",
      "x\r\n\f\r\n\f\r\ny\r\n\f\r\n",
      "x\r\n\f\r\n\f\r\n",
      "x\r\n            \r\n\f",
      "\f\r\n\f\r\n",
      "a\r\n\f\rb\r\n\f\r\n",
  };
  int made = 0;
  for (const std::string& bytes : printouts) {
    // Whole, then in ones and twos. In twos the first printout arrives as "a\r", "\n\f", "\r\n"
    // and so on, which cuts a line end in half and parts a form feed from its own line end.
    for (size_t piece : {bytes.size(), size_t{1}, size_t{2}}) {
      // A folder for each run, so the one file found in it is the PDF of this run.
      const std::string folder = dir + "/pdf" + std::to_string(++made);
      std::filesystem::create_directory(folder);
      SetPrinterDevice(std::make_unique<PdfPrinter>(folder));
      PrintJob job("Pieces");
      // The last piece may be shorter, since substr stops at the end of the string.
      for (size_t at = 0; at < bytes.size(); at += piece) job.raw(bytes.substr(at, piece));
      job.finish(AfterPrinting::Return);
      std::string pdf;
      for (const auto& e : std::filesystem::directory_iterator(folder)) pdf = e.path().string();
      const std::string info = RunCommand("pdfinfo '" + pdf + "'");
      const std::string pages = "Pages:           " + std::to_string(SplitJobPages(bytes).size());
      EXPECT_NE(info.find(pages), std::string::npos) << testing::PrintToString(bytes) << " in pieces of "
                                                     << piece << "\n" << info;
    }
  }
}

TEST_F(PdfPrinterTest, AMissingFolderIsAPrinterOffLine) {
  SetPrinterDevice(std::make_unique<PdfPrinter>(dir + "/missing"));
  EXPECT_EQ(PrinterStatus(), PrinterState::OffLine);
}

// A message that waits for a key while a printout is made does not end
// it: the job ends where it is finished, once, or where it is left.
TEST_F(PdfPrinterTest, AJobEndsOnceWhereItIsFinishedNotAtAKeyWait) {
  for (bool finished : {true, false}) {
    auto device = std::make_unique<MemoryPrinter>();
    // Taken before the move, which empties device. It stays usable only while this printer is the
    // installed one, so it is read before the next round replaces it.
    MemoryPrinter* memory = device.get();
    SetPrinterDevice(std::move(device));
    {
      PrintJob job("Expanded Monthly Report Sep");
      job.line("before the message");
      // The key is queued first, so that ReadKey has one to return.
      keys({'a'});
      ReadKey();
      job.line("after the message");
      EXPECT_EQ(memory->jobs, 0);
      if (finished) {
        job.finish(AfterPrinting::Return);
        // A second finish must not count as another job.
        job.finish(AfterPrinting::Return);
      }
    }
    // Read after the block, when the destructor has run: it ends the job that was left unfinished
    // and adds nothing to the finished one.
    EXPECT_EQ(memory->jobs, 1) << (finished ? "finished" : "left unfinished");
    EXPECT_EQ(memory->bytes, "before the message\r\nafter the message\r\n");
  }
}

// The print file is not named LPT1.PRN here: to Windows' C library, which
// the test reads through, that name is the printer port.
TEST_F(PdfPrinterTest, APrintFileGetsEachPrintoutWholeAtItsEnd) {
  SetPrinterDevice(std::make_unique<FilePrinter>(dir + "/PRINTS.PRN"));
  {
    PrintJob job("");
    job.titleLine();
    job.formFeed();
    keys({'x'});
    ReadKey();
    job.finish(AfterPrinting::Return);
  }
  EXPECT_EQ(test::ReadFile(dir + "/PRINTS.PRN"), TitleLine() + "\r\n\f\r\n");

  // A print file that cannot be written stops the program at the end of
  // the printout, as a failed printer write does.
  SetPrinterDevice(std::make_unique<FilePrinter>(dir + "/no/such/folder/PRINTS.PRN"));
  // This job outlives the try block, so its destructor runs after finish has already failed.
  PrintJob job("");
  job.line("lost");
  try {
    job.finish(AfterPrinting::Return);
    ADD_FAILURE() << "no stop";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, 101);
  }
}

}  // namespace
}  // namespace rq
