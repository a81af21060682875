// The Windows build under Wine printing through the print spooler, which
// Wine hands to this machine's CUPS scheduler: a report sent to the CUPS
// PDF queue by name must arrive holding the Linux build's printout line
// for line, a page per form feed; a printer the spooler lacks is off line.
// The Windows test stage runs it with RQ_CUPS_QUEUE and RQ_CUPS_OUT set
// (.ci/run starts the scheduler with its cups-pdf queue).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console/cp437.h"
#include "print/job_pages.h"
#include "support/test_support.h"
#include "support/tmux_session.h"
#include "support/wait.h"
#include "wine/wine_support.h"

namespace rq {
namespace {

using test::RunCommand;
using test::TmuxSession;

using Page = std::vector<std::string>;

// Text taken back out of a PDF keeps the words and their order but not
// every run of spaces, so lines are compared with spaces collapsed. The
// PDF made of Wine's PostScript gives the hyphen back as a soft hyphen.
std::string Words(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ' ' || c == '\r' || c == '\f') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (s.compare(i, 2, "\xC2\xAD") == 0) {
      out += '-';
      ++i;
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A page's lines as words, without the blank lines at its top and bottom
// (pdftotext leaves out those before a page's first text).
Page Trimmed(Page lines) {
  for (std::string& l : lines) l = Words(l);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

bool WholeReport(const std::string& bytes) {
  return bytes.size() > 3 && bytes.compare(bytes.size() - 3, 3, "\f\r\n") == 0;
}

// A PDF written to its end (its last line the end-of-file marker).
bool WholePdf(const std::string& bytes) {
  const size_t eof = bytes.rfind("%%EOF");
  return eof != std::string::npos && bytes.find_first_not_of("\r\n", eof + 5) == std::string::npos;
}

class WindowsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
    const char* q = std::getenv("RQ_CUPS_QUEUE");
    const char* o = std::getenv("RQ_CUPS_OUT");
    if (!q || !o) GTEST_SKIP() << "no CUPS scheduler set up (RQ_CUPS_QUEUE, RQ_CUPS_OUT unset)";
    if (RunCommand("command -v pdftotext >/dev/null && command -v pdfinfo").empty())
      GTEST_SKIP() << "pdftotext and pdfinfo are not installed (poppler-utils)";
    queue = q;
    out = o;
    // The Linux printing tests stop this scheduler in one of theirs; none
    // of them runs beside one of these.
    lock = ::open("/tmp/rq-cups-tests.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    RunCommand("cupsenable " + queue + "; cupsaccept " + queue);
    dir = test::MakeTempDir();
    sample = dir + "/district";
    const std::string maker =
        std::filesystem::path(RQ_BINARY).parent_path().string() + "/tools/rq_make_sample";
    ASSERT_EQ(std::system(("'" + maker + "' '" + sample + "' >/dev/null").c_str()), 0);
  }
  void TearDown() override {
    if (!dir.empty()) test::RemoveTree(dir);
    if (lock >= 0) ::close(lock);
  }

  std::set<std::string> pdfsNow() {
    std::set<std::string> s;
    for (const auto& e : std::filesystem::directory_iterator(out))
      if (e.path().extension() == ".pdf") s.insert(e.path().string());
    return s;
  }
  bool queueEmpty() { return RunCommand("lpstat -o " + queue + " 2>/dev/null").empty(); }

  // Reports, Monthly Report, September: "" once the month is picked.
  static std::string MonthlyReport(TmuxSession& s) {
    return s.walk({{"r m", nullptr, "Which month"}, {"s Enter"}});
  }

  std::string queue, out, dir, sample;
  int lock = -1;
};

// The Monthly Report, which waits for its job to leave the queue, and the
// Class Summary of a class long enough for two pages.
constexpr test::KeyStep kPrintouts[] = {
    {"r m", nullptr, "Which month"},
    {"s Enter", nullptr, "Press F1 for Help"},
    {"r c", nullptr, "Produce Summary for Which Month"},
    {"O Enter", nullptr, "Select Grade Level"},
    {"f Enter", nullptr, "SMITH.GR1"},
    {"Enter", nullptr, "Class Summary Printout Preview"},
    {"Escape", nullptr, "Print this report?"},
    {"y", nullptr, "Select Class for Report"},
};

// The first 8 students again and again, to 40 of the class's 50 records,
// the first of them PEÑA (a letter of the code page's upper half).
void LengthenClass(const std::string& path) {
  constexpr size_t kRecord = 410, kStudents = 8, kLengthened = 40, kLastName = 16;
  std::string bytes = test::ReadFile(path);
  ASSERT_EQ(bytes.size(), 50 * kRecord) << path;
  ASSERT_EQ(bytes.compare(kLastName, 7, "\x06GARCIA"), 0) << "the sample's first student changed";
  bytes.replace(kLastName, 7, "\x04PE\xA5" "A  ");
  for (size_t r = kStudents; r < kLengthened; ++r)
    bytes.replace(r * kRecord, kRecord, bytes, (r % kStudents) * kRecord, kRecord);
  test::WriteFile(path, bytes);
}

// A printout's code page 437 bytes as the UTF-8 of their glyphs.
std::string Utf8Of(const std::string& cp437) {
  std::string out;
  for (unsigned char c : cp437) {
    const char32_t u = c < 0x80 ? c : kCp437ToUnicode[c];
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::vector<Page> PdfPages(const std::string& pdf) {
  const std::string info = RunCommand("pdfinfo '" + pdf + "'");
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return {};
  std::vector<Page> pages(std::stoul(info.substr(at + 6)));
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string n = std::to_string(p + 1);
    std::istringstream text(RunCommand("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -"));
    for (std::string l; std::getline(text, l);) pages[p].push_back(l);
  }
  return pages;
}

TEST_F(WindowsPrinting, ReportsThroughANamedPrinterArriveAsTheLinuxPrintouts) {
  LengthenClass(sample + "/SMITH.GR1");
  const std::string linuxPrintout = dir + "/linux.prn";
  const auto before = pdfsNow();
  TmuxSession win(test::TmuxStart{
      .command = test::WineProgram("RQ_104A.EXE", sample, "RQ_PRINTER=printer:" + queue),
      .cols = 80, .rows = 25});
  TmuxSession linux(test::TmuxStart{
      .command = test::LinuxProgram(sample, "RQ_PRINTER=file:" + linuxPrintout),
      .cols = 80, .rows = 25});
  for (TmuxSession* s : {&win, &linux}) ASSERT_TRUE(s->waitFor("Press F1 for Help")) << s->pane();
  for (const test::KeyStep& step : kPrintouts) {
    SCOPED_TRACE(step.keys);
    for (TmuxSession* s : {&win, &linux})
      ASSERT_TRUE(s->take(step)) << (s == &win ? "Windows" : "Linux") << "\n" << s->pane();
  }

  // Each printout one job, named after its report.
  std::string monthly, summary;
  ASSERT_TRUE(test::Eventually([&] {
    for (const auto& p : pdfsNow()) {
      if (before.count(p)) continue;
      if (p.find("Monthly_Report_Sep") != std::string::npos) monthly = p;
      if (p.find("Class_Summary_SMITH") != std::string::npos) summary = p;
    }
    return !monthly.empty() && !summary.empty() && queueEmpty() &&
           WholePdf(test::ReadFile(monthly)) && WholePdf(test::ReadFile(summary));
  })) << "PDFs in " << out << ": " << RunCommand("ls '" + out + "'");
  EXPECT_EQ(pdfsNow().size(), before.size() + 2);

  std::vector<Page> want;
  ASSERT_TRUE(test::Eventually([&] {
    const std::string bytes = test::ReadFile(linuxPrintout);
    want = SplitJobPages(Utf8Of(bytes));
    return WholeReport(bytes) && want.size() == 3;
  })) << "the Linux printouts are not a page and two pages:\n" << test::ReadFile(linuxPrintout);
  std::vector<Page> got = PdfPages(monthly);
  for (Page& p : PdfPages(summary)) got.push_back(p);
  ASSERT_EQ(got.size(), want.size()) << monthly << "\n" << summary;
  for (size_t p = 0; p < want.size(); ++p)
    EXPECT_EQ(Trimmed(got[p]), Trimmed(want[p])) << "page " << p + 1 << " of the printouts";
}

// No setting, and the printer setting alone, print to the spooler's
// default printer, which Wine takes from CUPS (the only queue on a CI
// machine): each printout one job there.
TEST_F(WindowsPrinting, NoSettingAndThePrinterSettingPrintToTheDefaultPrinter) {
  const std::string device = RunCommand(
      "wine reg query 'HKCU\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows' "
      "/v Device 2>/dev/null");
  if (device.find("REG_SZ    " + queue + ",") == std::string::npos)
    GTEST_SKIP() << "Wine's default printer is not " << queue << ":\n" << device;
  for (const char* setting : {"RQ_PRINTER=", "RQ_PRINTER=printer"}) {
    SCOPED_TRACE(setting);
    const auto before = pdfsNow();
    TmuxSession win(test::TmuxStart{
        .command = test::WineProgram("RQ_104A.EXE", sample, setting), .cols = 80, .rows = 25});
    ASSERT_TRUE(win.waitFor("Press F1 for Help")) << win.pane();
    ASSERT_EQ(MonthlyReport(win), "");
    std::string pdf;
    ASSERT_TRUE(test::Eventually([&] {
      for (const auto& p : pdfsNow())
        if (!before.count(p)) pdf = p;
      return !pdf.empty() && queueEmpty() && WholePdf(test::ReadFile(pdf));
    })) << "no PDF arrived in " << out << "\n" << win.pane();
    EXPECT_EQ(pdfsNow().size(), before.size() + 1) << "one job";
    EXPECT_NE(pdf.find("Monthly_Report_Sep"), std::string::npos) << pdf;
    EXPECT_NE(RunCommand("pdftotext -layout '" + pdf + "' -").find("Summary Report Through the Month of Sep"),
              std::string::npos) << pdf;
  }
}

// Neither a printer name the spooler does not know nor the system's PDF
// printer, which Wine lacks, takes a printout: the program says the
// printer is off line, names it on the line below, prints nothing and
// goes on.
TEST_F(WindowsPrinting, APrinterTheSpoolerLacksIsOffLine) {
  const std::string pdfFolder = dir + "/pdfs";
  std::filesystem::create_directory(pdfFolder);
  const auto before = pdfsNow();
  const std::string printers[] = {"printer:RQ_NO_SUCH_PRINTER", "pdf:" + pdfFolder};
  const std::string names[] = {" RQ_NO_SUCH_PRINTER", " Microsoft Print to PDF to "};
  std::vector<std::unique_ptr<TmuxSession>> runs;
  for (const std::string& printer : printers) {
    runs.push_back(std::make_unique<TmuxSession>(test::TmuxStart{
        .command = test::WineProgram("RQ_104A.EXE", sample, "RQ_PRINTER=" + printer),
        .cols = 80, .rows = 25}));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    TmuxSession& s = *runs[i];
    ASSERT_TRUE(s.waitFor("Press F1 for Help")) << printers[i] << "\n" << s.pane();
    ASSERT_EQ(MonthlyReport(s), "") << printers[i];
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    TmuxSession& s = *runs[i];
    // The pane loses the message's trailing space.
    ASSERT_TRUE(s.waitFor(" PRINTER IS OFFLINE")) << printers[i] << "\n" << s.pane();
    EXPECT_TRUE(s.waitFor(names[i])) << printers[i] << "\n" << s.pane();
    EXPECT_EQ(s.pane().find("Please Wait - Printing Report"), std::string::npos) << printers[i];
    s.keys("Enter");
    EXPECT_TRUE(s.waitFor("Press F1 for Help")) << printers[i] << "\n" << s.pane();
  }
  EXPECT_TRUE(std::filesystem::is_empty(pdfFolder));
  EXPECT_EQ(pdfsNow(), before);
}

}  // namespace
}  // namespace rq
