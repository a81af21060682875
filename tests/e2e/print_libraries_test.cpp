// The real program and its optional print libraries: not linked, opened at
// the first printout that goes to them, and a missing one is a printer off
// line the program goes on from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "print/pdf_library.h"
#include "support/test_support.h"

namespace {

using rq::test::ReadFile;
using rq::test::RunCommand;
namespace fs = std::filesystem;

std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

TEST(PrintLibraries, TheProgramDoesNotLinkThem) {
  const std::string ldd = RunCommand("ldd " + ShellQuoted(RQ_BINARY) + " 2>&1");
  ASSERT_NE(ldd.find("libc.so"), std::string::npos) << ldd;
  EXPECT_EQ(ldd.find("libcups"), std::string::npos) << ldd;
  EXPECT_EQ(ldd.find("libhpdf"), std::string::npos) << ldd;
}

class PdfPrinterRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (RunCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    dir = rq::test::MakeTempDir();
    sample = dir + "/district";
    out = dir + "/pdf";
    fs::create_directory(out);
    socket = "rq-printlib-" + std::to_string(::getpid());
    const std::string maker = fs::path(RQ_BINARY).parent_path().string() + "/tools/rq_make_sample";
    ASSERT_EQ(std::system((ShellQuoted(maker) + " " + ShellQuoted(sample) + " >/dev/null").c_str()), 0);
  }
  void TearDown() override {
    RunCommand(tmux() + " kill-server 2>/dev/null");
    if (!dir.empty()) rq::test::RemoveTree(dir);
  }
  std::string tmux() const { return "tmux -L " + socket; }
  std::string pane() const { return RunCommand(tmux() + " capture-pane -p -t rq 2>/dev/null"); }
  void send(const std::string& keys) { RunCommand(tmux() + " send-keys -t rq " + keys); }
  template <class Test>
  bool waitFor(Test test) {
    for (int i = 0; i < 300; ++i) {
      if (test()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  bool onPane(const std::string& text) {
    return waitFor([&] { return pane().find(text) != std::string::npos; });
  }
  bool sessionRunning() const {
    return std::system((tmux() + " has-session -t rq 2>/dev/null").c_str()) == 0;
  }
  // The libraries the running program has loaded.
  std::string programMaps() const {
    std::string pid = RunCommand(tmux() + " display-message -p -t rq '#{pane_pid}'");
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    return ReadFile("/proc/" + pid + "/maps");
  }
  int pdfCount() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(out)) n += e.path().extension() == ".pdf";
    return n;
  }

  std::string dir, sample, out, socket;
};

TEST_F(PdfPrinterRun, LibraryOpensAtTheFirstPrintoutAndAMissingOneIsAPrinterOffLine) {
  struct Case {
    const char* library;  // RQ_PDF_LIBRARY, or "" for the built-in name
    bool prints;
  };
  const Case cases[] = {
      {"", rq::PdfLibraryBuiltIn()},
      {"librq-no-such-library.so.0", false},
  };
  for (const Case& c : cases) {
    std::string command = "exec env LANG=C.UTF-8 RQ_PRINTER=" + ShellQuoted("pdf:" + out) +
                          (*c.library ? " RQ_PDF_LIBRARY=" + std::string(c.library) : "") + " " +
                          ShellQuoted(RQ_BINARY);
    ASSERT_EQ(std::system((tmux() + " new-session -d -s rq -x 100 -y 30 -c " + ShellQuoted(sample) +
                           " " + ShellQuoted(command))
                              .c_str()),
              0);
    ASSERT_TRUE(onPane("Press F1 for Help")) << pane();
    const std::string atStart = programMaps();
    ASSERT_NE(atStart.find("libc"), std::string::npos) << c.library;
    EXPECT_EQ(atStart.find("libhpdf"), std::string::npos) << c.library;

    const int before = pdfCount();
    send("r");
    send("m");
    ASSERT_TRUE(onPane("Which month")) << pane();
    send("s");
    send("Enter");
    if (c.prints) {
      EXPECT_TRUE(waitFor([&] { return pdfCount() == before + 1; })) << pane();
      EXPECT_NE(programMaps().find("libhpdf"), std::string::npos);
    } else {
      ASSERT_TRUE(onPane("PRINTER IS OFFLINE")) << pane();
      send("k");
      EXPECT_EQ(pdfCount(), before);
    }
    // The program goes on: back at the menu, and Quit ends it.
    ASSERT_TRUE(onPane("Press F1 for Help")) << pane();
    send("a");
    send("q");
    EXPECT_TRUE(waitFor([&] { return !sessionRunning(); })) << pane();
  }
}

}  // namespace
