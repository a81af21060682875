// Printing through a real CUPS scheduler to its cups-pdf queue: the PDF
// that arrives must hold exactly the report's lines, one page per form
// feed, and a queue that is disabled or rejecting is a printer off line;
// so is a scheduler that stops answering.
// .ci/run starts the scheduler and names the queue in RQ_CUPS_QUEUE and
// the folder the PDFs arrive in in RQ_CUPS_OUT.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/files/replacing_save.h"
#include "print/job_pages.h"
#include "print/printer.h"
#include "print/cups_library.h"
#include "print/cups_printer.h"
#include "print/pdf_library.h"
#include "print/printer_device.h"
#include "reports/class_summary.h"
#include "reports/report_procedures.h"
#include "support/district.h"
#include "support/test_support.h"
#include "support/wait.h"

namespace rq {
namespace {

using test::RunCommand;

// Text taken back out of a PDF keeps the words and their order but not
// every run of spaces, so lines are compared with spaces collapsed.
std::string Words(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\r' || c == '\f') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A PDF written to its end (its last line the end-of-file marker).
bool WholePdf(const std::string& bytes) {
  const size_t eof = bytes.rfind("%%EOF");
  return eof != std::string::npos && bytes.find_first_not_of("\r\n", eof + 5) == std::string::npos;
}

// A district of two first-grade classes with a month of attendance.
void LayDistrict() {
  SchoolCalendarTable cal = WeekdaysFrom(DayNumberOfDate(2026, 8, 24));
  cal[10].setCode('H');
  std::string codes;
  for (int e = 1; e <= 254; ++e) codes += cal[e].codeChar();
  std::vector<StudentRecord> pupils;
  for (int s = 1; s <= 6; ++s) {
    StudentRecord r = BlankStudent();
    r.lastName.set("PUPIL" + std::string(1, static_cast<char>('A' + s)));
    r.firstName.set("KIM");
    r.sex.set(s % 2 ? "M" : "F");
    r.attendanceCode.set("N");
    std::string own = codes;
    own[static_cast<size_t>(10 + s)] = "AFPTXI"[s - 1];
    r.dayCodes.set(own);
    pupils.push_back(r);
  }
  for (const char* name : {"SMITH.GR1", "JONES.GR1"}) test::WriteClassFile(name, pupils, &cal);
}

class CupsPrintingTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    test::ScreenTest::SetUp();
    const char* q = std::getenv("RQ_CUPS_QUEUE");
    const char* o = std::getenv("RQ_CUPS_OUT");
    if (!q || !o) GTEST_SKIP() << "no CUPS scheduler set up (RQ_CUPS_QUEUE, RQ_CUPS_OUT unset)";
    // One scheduler serves every test: the one that stops it must not run
    // beside one that prints, whatever runs the tests in parallel.
    lock = ::open("/tmp/rq-cups-tests.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    if (!CupsLibraryBuiltIn() || !PdfLibraryBuiltIn())
      GTEST_SKIP() << "built without libcups or libharu: no CUPS printer";
    queue = q;
    out = o;
    // The busy wait watches a real queue.
    backend.setRealPauses(true);
    RunCommand("cupsenable " + queue + "; cupsaccept " + queue);
    LayDistrict();
  }

  std::set<std::string> pdfsNow() {
    std::set<std::string> s;
    for (const auto& e : std::filesystem::directory_iterator(out))
      if (e.path().extension() == ".pdf") s.insert(e.path().string());
    return s;
  }

  // True when the queue holds no job (none waiting, none printing).
  bool queueEmpty() { return RunCommand("lpstat -o " + queue + " 2>/dev/null").empty(); }

  // The PDF that arrives after `before`, once the queue has finished it.
  std::string newPdf(const std::set<std::string>& before) {
    std::string arrived;
    test::Eventually([&] {
      for (const auto& p : pdfsNow())
        if (!before.count(p)) arrived = p;
      return !arrived.empty() && queueEmpty() && WholePdf(test::ReadFile(arrived));
    });
    return arrived;
  }

  // The bytes the printout makes, taken with a memory printer.
  template <typename F>
  std::string bytesOf(F printout) {
    auto memory = std::make_unique<MemoryPrinter>();
    MemoryPrinter* m = memory.get();
    SetPrinterDevice(std::move(memory));
    printout();
    return m->bytes;
  }

  void expectPdfHolds(const std::string& pdf, const std::string& bytes) {
    ASSERT_FALSE(pdf.empty()) << "no PDF arrived in " << out;
    auto pages = SplitJobPages(bytes);
    std::string info = RunCommand("pdfinfo '" + pdf + "'");
    size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoul(info.substr(at + 6)), pages.size()) << info;
    for (size_t p = 0; p < pages.size(); ++p) {
      std::string text = RunCommand("pdftotext -layout -f " + std::to_string(p + 1) + " -l " +
                             std::to_string(p + 1) + " '" + pdf + "' -");
      std::vector<std::string> got;
      std::istringstream in(text);
      for (std::string l; std::getline(in, l);) got.push_back(Words(l));
      while (!got.empty() && got.back().empty()) got.pop_back();
      // pdftotext leaves out the blank lines before a page's first text.
      std::vector<std::string> want;
      for (const auto& l : pages[p]) want.push_back(Words(l));
      while (!want.empty() && want.back().empty()) want.pop_back();
      while (!want.empty() && want.front().empty()) want.erase(want.begin());
      while (!got.empty() && got.front().empty()) got.erase(got.begin());
      EXPECT_EQ(got, want) << "page " << p + 1 << " of " << pdf;
    }
  }

  void TearDown() override {
    if (lock >= 0) ::close(lock);
    test::ScreenTest::TearDown();
  }

  std::string queue, out;
  int lock = -1;
};

// Printing, then the same queue disabled and rejecting: off line, nothing
// printed; enabled again it prints.
TEST_F(CupsPrintingTest, ReportsArriveLineForLineAndAStoppedQueueIsOffLine) {
  std::string monthly = bytesOf([&] {
    keys({'S', 13});
    DistrictSummary();
  });
  std::string summary = bytesOf([&] {
    keys({27, 'Y'});
    ClassSummaryReport("SMITH.GR1", "09", "SMITH - First grade       ");
  });

  SetPrinterDevice(std::make_unique<CupsPrinter>(queue));
  auto before = pdfsNow();
  keys({'S', 13});
  DistrictSummary();
  std::string pdf = newPdf(before);
  expectPdfHolds(pdf, monthly);
  // Each printout is one job in the queue, named after the report.
  EXPECT_NE(pdf.find("Monthly_Report_Sep"), std::string::npos) << pdf;

  before = pdfsNow();
  keys({27, 'Y'});
  ClassSummaryReport("SMITH.GR1", "09", "SMITH - First grade       ");
  pdf = newPdf(before);
  expectPdfHolds(pdf, summary);
  EXPECT_NE(pdf.find("Class_Summary_SMITH"), std::string::npos) << pdf;

  // One queue serves the whole test, so the stopped queue comes in the same
  // test rather than in one that could run beside this one.
  for (const char* stop : {"cupsdisable ", "cupsreject "}) {
    RunCommand(std::string(stop) + queue);
    auto stopped = pdfsNow();
    size_t seen = backend.screensAtKeys().size();
    keys({'S', 13, 13});
    DistrictSummary();
    bool offline = false;
    for (size_t i = seen; i < backend.screensAtKeys().size(); ++i)
      offline = offline || backend.screensAtKeys()[i].find(" PRINTER IS OFFLINE ") != std::string::npos;
    EXPECT_TRUE(offline) << stop;
    RunCommand("cupsenable " + queue + "; cupsaccept " + queue);
    // A job the stopped queue had taken would print now.
    EXPECT_TRUE(test::Eventually([&] { return queueEmpty(); })) << stop;
    EXPECT_EQ(pdfsNow(), stopped) << stop;
  }
  // Enabled again, it prints.
  before = pdfsNow();
  keys({'S', 13});
  DistrictSummary();
  EXPECT_FALSE(newPdf(before).empty());
}

// The scheduler stopped (SIGSTOP): it takes requests and never answers.
TEST_F(CupsPrintingTest, AStoppedSchedulerIsOffLineWithinSecondsAndTheProgramGoesOn) {
  pid_t cupsd = 0;
  {
    std::ifstream pidFile("/run/cups/cupsd.pid");
    pidFile >> cupsd;
  }
  if (cupsd <= 1 || ::kill(cupsd, 0) != 0) GTEST_SKIP() << "no scheduler process to stop";
  // Whatever becomes of this test, the scheduler runs again within a minute.
  pid_t guard = ::fork();
  ASSERT_GE(guard, 0);
  if (guard == 0) {
    ::sleep(60);
    ::kill(cupsd, SIGCONT);
    ::_exit(0);
  }
  SetPrinterDevice(std::make_unique<CupsPrinter>(queue));
  ASSERT_EQ(PrinterStatus(), PrinterState::Ready);

  ASSERT_EQ(::kill(cupsd, SIGSTOP), 0);
  auto start = std::chrono::steady_clock::now();
  keys({'S', 13, 13});
  DistrictSummary();
  auto took = std::chrono::steady_clock::now() - start;
  ::kill(cupsd, SIGCONT);
  ::kill(guard, SIGKILL);
  ::waitpid(guard, nullptr, 0);

  EXPECT_TRUE(seenOnScreen(" PRINTER IS OFFLINE "));
  // About five seconds for the one request that ran out; far from the
  // minutes a request without a time limit waits.
  EXPECT_LT(took, std::chrono::seconds(20));
  // Running again, the scheduler is asked anew (once the second that keeps
  // its last answer is over) and the queue is ready.
  EXPECT_TRUE(test::Eventually([] { return PrinterStatus() == PrinterState::Ready; }));
}

TEST_F(CupsPrintingTest, NoSuchQueueIsOffLine) {
  SetPrinterDevice(std::make_unique<CupsPrinter>("RQ_NO_SUCH_QUEUE"));
  EXPECT_EQ(PrinterStatus(), PrinterState::OffLine);
}

}  // namespace
}  // namespace rq
