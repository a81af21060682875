// The print file: one open per printout at the path as it is now, the
// readiness of the real target, FIFOs that never hang the program, and a
// failed write that says where and why.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/program/run_time_error.h"
#include "print/file_printer.h"
#include "print/pdf_printer.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "support/test_support.h"

namespace rq {
namespace {

using test::ReadFile;
using test::WriteFile;


class FilePrinterTest : public test::ScreenTest {
 protected:
  void printout(const std::string& text) {
    ASSERT_TRUE(PrinterReady());
    PrintJob job("");
    job.line(text);
    job.finish(AfterPrinting::Return);
  }
  // The run-time error line of a printout that fails, or "" when it does not.
  std::string failedPrintout(const std::string& text) {
    try {
      PrintJob job("");
      job.line(text);
      job.finish(AfterPrinting::Return);
    } catch (const RunTimeStop& stop) {
      EXPECT_EQ(stop.code, 101);
      return RunTimeReport(stop);
    }
    return "";
  }
};

TEST_F(FilePrinterTest, EachPrintoutGoesToTheFileAtThePathNow) {
  struct Case {
    const char* name;
    void (*between)(const std::string& path);
    std::string atPathAfter;  // what the path holds after the second printout
  } cases[] = {
      {"left alone", [](const std::string&) {}, "one\r\ntwo\r\n"},
      {"renamed away",
       [](const std::string& p) { ASSERT_EQ(std::rename(p.c_str(), (p + ".old").c_str()), 0); },
       "two\r\n"},
      {"removed", [](const std::string& p) { ASSERT_EQ(::unlink(p.c_str()), 0); }, "two\r\n"},
      {"replaced",
       [](const std::string& p) {
         WriteFile(p + ".new", "other\r\n");
         std::filesystem::rename(p + ".new", p);  // replaces on Windows too
       },
       "other\r\ntwo\r\n"},
  };
  for (const Case& c : cases) {
    std::string path = dir + "/" + c.name + ".PRN";
    SetPrinterDevice(std::make_unique<FilePrinter>(path));
    printout("one");
    c.between(path);
    printout("two");
    EXPECT_EQ(ReadFile(path), c.atPathAfter) << c.name;
    // Nothing of the second printout went into the file that was moved away.
    if (test::Exists(path + ".old")) {
      EXPECT_EQ(ReadFile(path + ".old"), "one\r\n") << c.name;
    }
  }
}

TEST_F(FilePrinterTest, ReadinessLooksAtTheRealTarget) {
  ASSERT_EQ(::mkdir((dir + "/sub").c_str(), 0755), 0);
  WriteFile(dir + "/plain", "");
  struct Case {
    std::string path;
    PrinterState state;
  } cases[] = {
      {dir + "/NEW.PRN", PrinterState::Ready},  // made when the printout starts
      {dir + "/plain", PrinterState::Ready},
      {dir + "/no/such/folder/x.prn", PrinterState::OffLine},
      {dir + "/plain/x.prn", PrinterState::OffLine},  // the folder is a file
      {dir + "/sub", PrinterState::PrinterError},     // a folder, not a file
#ifndef _WIN32  // Windows has no FIFOs
      {dir + "/fifo", PrinterState::OffLine},         // nobody reads it
#endif
  };
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
#endif
  for (const Case& c : cases) {
    SetPrinterDevice(std::make_unique<FilePrinter>(c.path));
    EXPECT_EQ(PrinterStatus(), c.state) << c.path;
  }
  EXPECT_FALSE(test::Exists(dir + "/NEW.PRN")) << "a status call made the file";

#ifndef _WIN32  // a read-only folder on Windows still takes new files
  // A folder the program may not write in; root may write anywhere.
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod((dir + "/sub").c_str(), 0555), 0);
    SetPrinterDevice(std::make_unique<FilePrinter>(dir + "/sub/x.prn"));
    EXPECT_EQ(PrinterStatus(), PrinterState::PrinterError);
    SetPrinterDevice(std::make_unique<PdfPrinter>(dir + "/sub"));
    EXPECT_EQ(PrinterStatus(), PrinterState::PrinterError);
    ::chmod((dir + "/sub").c_str(), 0755);
  }
#endif
  SetPrinterDevice(std::make_unique<PdfPrinter>(dir + "/no/such/folder"));
  EXPECT_EQ(PrinterStatus(), PrinterState::OffLine);
}

TEST_F(FilePrinterTest, AFailedWriteNamesThePathAndTheReason) {
#ifndef _WIN32  // /dev/full
  // A disk that has filled up.
  SetPrinterDevice(std::make_unique<FilePrinter>("/dev/full"));
  ASSERT_TRUE(PrinterReady());
  EXPECT_EQ(failedPrintout("x"),
            "Runtime error 101 sending the printout to the printer /dev/full: No space left on device");
#endif
  // The folder went away between the check and the printout.
  ASSERT_EQ(::mkdir((dir + "/gone").c_str(), 0755), 0);
  SetPrinterDevice(std::make_unique<FilePrinter>(dir + "/gone/x.prn"));
  ASSERT_TRUE(PrinterReady());
  ASSERT_EQ(::rmdir((dir + "/gone").c_str()), 0);
  const std::string failed = failedPrintout("x");
  const std::string where = "Runtime error 101 sending the printout to the printer " + dir + "/gone/x.prn: ";
  EXPECT_EQ(failed, where + "No such file or directory");
}

// What a failed write held is gone with it, whether it failed while the
// printout gathered or at its end: the next printout to the same printer
// brings none of it along.
TEST_F(FilePrinterTest, AFailedWriteDropsWhatItHeld) {
  struct Case {
    const char* name;
    size_t lines;  // of 100 bytes each
    const char* failure;
  } cases[] = {
      {"at the end", 3, "sending the printout"},
      {"while gathering", 6000, "writing"},
  };
  for (const Case& c : cases) {
    const std::string folder = dir + "/" + c.name, path = folder + "/x.prn";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    SetPrinterDevice(std::make_unique<FilePrinter>(path));
    ASSERT_TRUE(PrinterReady());
    ASSERT_EQ(::rmdir(folder.c_str()), 0);
    try {
      PrintJob job("");
      for (size_t i = 0; i < c.lines; ++i) job.line(std::string(98, 'x'));
      job.finish(AfterPrinting::Return);
      ADD_FAILURE() << c.name << ": the printout did not fail";
    } catch (const RunTimeStop& stop) {
      EXPECT_EQ(RunTimeReport(stop), "Runtime error 101 " + std::string(c.failure) +
                                         " to the printer " + path + ": No such file or directory")
          << c.name;
    }
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    printout("after");
    EXPECT_EQ(ReadFile(path), "after\r\n") << c.name;
  }
}

#ifndef _WIN32  // Windows has no FIFOs
// A clock that runs a hundred times faster than real time, so a 30-second
// stall limit runs out in a third of a second.
StallLimit FastStall() {
  int64_t start = SteadyMs();
  return StallLimit{30000, [start] { return start + (SteadyMs() - start) * 100; }};
}

class FifoPrinterTest : public FilePrinterTest {
 protected:
  void SetUp() override {
    FilePrinterTest::SetUp();
    fifo = dir + "/LPT1.PRN";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  std::string fifo;
};

TEST_F(FifoPrinterTest, AReaderGetsThePrintoutWholeAndItsEnd) {
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  SetPrinterDevice(std::make_unique<FilePrinter>(fifo));
  printout("one");
  char buf[64];
  ASSERT_EQ(::read(reader, buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf, 5), "one\r\n");
  // The printout is over: the reader sees the end of its input.
  EXPECT_EQ(::read(reader, buf, sizeof buf), 0);
  ::close(reader);
}

TEST_F(FifoPrinterTest, AReaderThatNeverReadsEndsInErrorAfterTheStallLimit) {
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  SetPrinterDevice(std::make_unique<FilePrinter>(fifo, FastStall()));
  ASSERT_TRUE(PrinterReady());
  // More than a printout gathers before it is written.
  std::string report = failedPrintout(std::string(600000, 'x'));
  EXPECT_EQ(report, "Runtime error 101 writing to the printer " + fifo + ": took no data for 30 seconds");
  bool noticed = false;
  for (const std::string& s : backend.screensAtFlushes())
    noticed = noticed || s.find(kPrinterStallNotice) != std::string::npos;
  EXPECT_TRUE(noticed);
  EXPECT_EQ(row(25).find(kPrinterStallNotice), std::string::npos) << "the notice stays behind";
  ::close(reader);
}

TEST_F(FifoPrinterTest, AReaderThatGoesAwayIsAFailureNotTheEndOfTheProgram) {
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  SetPrinterDevice(std::make_unique<FilePrinter>(fifo, FastStall()));
  ASSERT_TRUE(PrinterReady());
  ::close(reader);
  // Without care this write would raise SIGPIPE and end the test binary.
  EXPECT_EQ(failedPrintout("x"),
            "Runtime error 101 sending the printout to the printer " + fifo +
                ": nobody reads it any more");
}
#endif

}  // namespace
}  // namespace rq
