// The real program and its optional print libraries: not linked, opened at
// the first printout that goes to them, and a missing one is a printer off
// line the program goes on from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "print/pdf_library.h"
#include "support/test_support.h"
#include "support/tmux_session.h"
#include "support/wait.h"

namespace {

using rq::test::ReadFile;
using rq::test::RunCommand;
using rq::test::ShellQuoted;
namespace fs = std::filesystem;

// Checks from outside the process that the PDF library is loaded late and that the program
// survives without it. One test reads ldd's list for the binary; the other runs the binary in tmux
// on a sample district, sends menu keys and watches the pane text, the process's memory map and
// the number of PDF files. The fixture's folders must exist before a session starts, and each case
// puts a new session in place of the last.
TEST(PrintLibraries, TheProgramDoesNotLinkThem) {
  const std::string ldd = RunCommand("ldd " + ShellQuoted(RQ_BINARY) + " 2>&1");
  // Shows that ldd really listed libraries; an error text from it would also lack the two names
  // below and let those checks pass.
  ASSERT_NE(ldd.find("libc.so"), std::string::npos) << ldd;
  EXPECT_EQ(ldd.find("libcups"), std::string::npos) << ldd;
  EXPECT_EQ(ldd.find("libhpdf"), std::string::npos) << ldd;
}

class PdfPrinterRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!rq::test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    dir = rq::test::MakeTempDir();
    sample = dir + "/district";
    out = dir + "/pdf";
    fs::create_directory(out);
    const std::string maker = fs::path(RQ_BINARY).parent_path().string() + "/tools/rq_make_sample";
    ASSERT_EQ(std::system((ShellQuoted(maker) + " " + ShellQuoted(sample) + " >/dev/null").c_str()), 0);
  }
  void TearDown() override {
    session.reset();
    // TearDown also runs after a skip, when dir is still empty and there is no folder to remove.
    if (!dir.empty()) rq::test::RemoveTree(dir);
  }
  std::string pane() const { return session ? session->pane() : ""; }
  void send(const std::string& keys) { session->keys(keys); }
  template <class Test>
  bool waitFor(Test test) {
    return rq::test::Eventually(test);
  }
  bool onPane(const std::string& text) { return session->waitFor(text); }
  bool sessionRunning() const { return session->running(); }
  // The libraries the running program has loaded.
  std::string programMaps() const {
    // A library opened at run time appears here once it is mapped, which ldd cannot show.
    return ReadFile("/proc/" + std::to_string(session->panePid()) + "/maps");
  }
  int pdfCount() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(out)) n += e.path().extension() == ".pdf";
    return n;
  }

  std::string dir, sample, out;
  std::unique_ptr<rq::test::TmuxSession> session;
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
    // With exec, the shell and then env are replaced in place, so the pane's pid is the program's
    // own and programMaps() reads the right process. An empty library name leaves RQ_PDF_LIBRARY
    // unset.
    std::string command = "exec env LANG=C.UTF-8 RQ_PRINTER=" + ShellQuoted("pdf:" + out) +
                          (*c.library ? " RQ_PDF_LIBRARY=" + std::string(c.library) : "") + " " +
                          ShellQuoted(RQ_BINARY);
    session = std::make_unique<rq::test::TmuxSession>(
        rq::test::TmuxStart{.dir = sample, .command = command});
    ASSERT_TRUE(onPane("Press F1 for Help")) << pane();
    const std::string atStart = programMaps();
    ASSERT_NE(atStart.find("libc"), std::string::npos) << c.library;
    EXPECT_EQ(atStart.find("libhpdf"), std::string::npos) << c.library;

    // Both cases share the out folder, so counts are relative: if the first case leaves one PDF,
    // the second starts at 1 and must stay at 1.
    const int before = pdfCount();
    send("r");
    send("m");
    ASSERT_TRUE(onPane("Which month")) << pane();
    send("s");
    send("Enter");
    if (c.prints) {
      EXPECT_TRUE(waitFor([&] { return pdfCount() == before + 1; })) << pane();
      // Read while the program is still running, because its maps go away with the process.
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
