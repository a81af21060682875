// The real program printing the Monthly Report on a terminal made by tmux:
// a print file taken away between printouts is made anew, a print target
// in a missing folder is a printer off line, and a print file nobody reads
// leaves the "Please Wait" box on the terminal while the program waits.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/test_support.h"
#include "support/tmux_session.h"
#include "support/wait.h"

namespace rq {
namespace {

using test::ReadFile;

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

class PrintingTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal run is not tested";
    dir = test::MakeTempDir();
    sample = dir + "/district";
    std::string maker = FolderOf(RQ_BINARY) + "/tools/rq_make_sample";
    ASSERT_EQ(std::system(("'" + maker + "' '" + sample + "' >/dev/null").c_str()), 0);
  }
  void TearDown() override {
    shell.reset();
    if (!dir.empty()) test::RemoveTree(dir);
  }

  // Starts the program on the sample district with RQ_PRINTER set.
  void start(const std::string& printer) {
    shell = std::make_unique<test::TmuxSession>(sample);
    shell->run("RQ_PRINTER='" + printer + "' '" + RQ_BINARY + "'; echo $? > '" + dir + "/rc'");
    ASSERT_TRUE(shell->waitFor("Press F1 for Help")) << shell->pane();
  }
  // Reports, Monthly Report, September.
  void monthlyReport() {
    shell->keys("r");
    shell->keys("m");
    ASSERT_TRUE(shell->waitFor("Which month")) << shell->pane();
    shell->keys("s");
    shell->keys("Enter");
  }
  void quit() {
    ASSERT_TRUE(shell->waitFor("Press F1 for Help")) << shell->pane();
    shell->keys("a");
    shell->keys("q");
    std::string rc;
    test::Eventually([&] { return !(rc = ReadFile(dir + "/rc")).empty(); });
    EXPECT_EQ(rc, "0\n") << shell->pane();
  }

  std::string dir, sample;
  std::unique_ptr<test::TmuxSession> shell;
};

bool WholeReport(const std::string& bytes) {
  return bytes.find("Summary Report Through the Month of Sep") != std::string::npos &&
         bytes.size() > 2 && bytes.compare(bytes.size() - 3, 3, "\f\r\n") == 0;
}

TEST_F(PrintingTmuxTest, APrintFileRenamedAwayIsMadeAnewForTheNextPrintout) {
  std::string printFile = dir + "/print.out";
  start("file:" + printFile);
  monthlyReport();
  ASSERT_TRUE(test::Eventually([&] { return WholeReport(ReadFile(printFile)); })) << shell->pane();
  ASSERT_TRUE(shell->waitFor("Press F1 for Help")) << shell->pane();
  const std::string first = ReadFile(printFile);
  ASSERT_EQ(std::rename(printFile.c_str(), (dir + "/printed.out").c_str()), 0);

  monthlyReport();
  ASSERT_TRUE(test::Eventually([&] { return WholeReport(ReadFile(printFile)); })) << shell->pane();
  quit();
  EXPECT_EQ(ReadFile(printFile), first);
  EXPECT_EQ(ReadFile(dir + "/printed.out"), first) << "the second printout went to the old file";
}

TEST_F(PrintingTmuxTest, APrintTargetInAMissingFolderIsOffLineAndTheProgramGoesOn) {
  for (const char* printer : {"file:/no/such/folder/x.prn", "pdf:/no/such/folder"}) {
    start(printer);
    monthlyReport();
    // The pane loses the message's trailing space.
    ASSERT_TRUE(shell->waitFor(" PRINTER IS OFFLINE")) << printer << "\n" << shell->pane();
    EXPECT_EQ(shell->pane().find("Please Wait - Printing Report"), std::string::npos) << printer;
    shell->keys("Enter");
    quit();
    ::unlink((dir + "/rc").c_str());
  }
}

TEST_F(PrintingTmuxTest, APrintFileNobodyReadsShowsThePleaseWaitBoxWhileTheProgramWaits) {
  std::string fifo = dir + "/printer.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A reader that holds the FIFO open and reads nothing until the program
  // says it waits, with a pipe already full, so the printout's first byte
  // waits.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(filler, 0);
  ::fcntl(filler, F_SETPIPE_SZ, 4096);
  std::string full(65536, '#');
  while (::write(filler, full.data(), full.size()) > 0) {
  }
  ::close(filler);

  start("file:" + fifo);
  monthlyReport();
  ASSERT_TRUE(shell->waitFor("Please Wait - Printing Report")) << shell->pane();
  ASSERT_TRUE(shell->waitFor("The printer is not taking any data - waiting")) << shell->pane();
  std::string blocked = shell->pane();
  EXPECT_NE(blocked.find("Please Wait - Printing Report"), std::string::npos) << blocked;
  EXPECT_NE(blocked.find("The printer is not taking any data - waiting"), std::string::npos) << blocked;
  // A key typed while the printout waits is kept for the menu that follows
  // it, as a key typed during any printout is.
  shell->keys("a");

  // Now read: the filler, then the whole report.
  std::string got;
  ASSERT_TRUE(test::Eventually([&] {
    char buf[8192];
    ssize_t n;
    while ((n = ::read(reader, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    return WholeReport(got);
  })) << shell->pane();
  ::close(reader);
  ASSERT_TRUE(shell->waitFor("Normal Update")) << shell->pane();
  shell->keys("q");
  EXPECT_EQ(shell->waitForFile("../rc"), "0") << shell->pane();
}

}  // namespace
}  // namespace rq
