// A student whose names hold letters beyond ASCII, typed as UTF-8 into the
// real program on a real terminal (tmux): the form takes them upper case,
// the class file holds their code page 437 bytes, the student picker shows
// them back and the student data list prints those bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/class_file.h"
#include "support/test_support.h"
#include "support/tmux_shell.h"

namespace rq {
namespace {

using test::ReadFile;
using test::ShellQuoted;

TEST(NamesBeyondAscii, JoseRoundTripsThroughFormFileScreenAndPrintout) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string dir = test::MakeTempDir();
  std::string blankClass;
  for (int i = 0; i < kRosterSlots; ++i) blankClass += EncodeStudent(BlankStudent());
  test::WriteFile(dir + "/SMITH.GR1", blankClass);
  {
    test::TmuxShell sh(dir);
    // Each step waits for the screen its keys are meant for: keys typed
    // while a procedure starts are discarded.
    struct Step {
      std::string keys, then;
    };
    auto walk = [&](const std::vector<Step>& steps) {
      for (const Step& s : steps) {
        sh.keys(s.keys);
        if (!sh.waitFor(s.then)) return "no \"" + s.then + "\" after " + s.keys + "\n" + sh.pane();
      }
      return std::string();
    };
    sh.run("RQ_PRINTER=file:print.out " + ShellQuoted(RQ_BINARY));
    ASSERT_TRUE(sh.waitFor("Press F1 for Help")) << sh.pane();
    ASSERT_EQ(walk({{"s", "Update Student Data"},
                    {"u", "Select Grade Level of Class to Edit"},
                    {"f Enter", "SMITH.GR1"},
                    {"Enter", "Select Student to Update Data For"},
                    {"Enter", "First Name:"},
                    {"-l " + ShellQuoted("josé"), "JOSÉ"},
                    // "€" has no place in the code page: a tone, nothing typed.
                    {"Down", "JOSÉ"},
                    {"-l " + ShellQuoted("mü€ller"), "MÜLLER"},
                    {"End", "MÜLLER, JOSÉ"}}),
              "");

    ClassRosterTable roster;
    DecodeClassBytes(ReadFile(dir + "/SMITH.GR1"), roster, "SMITH.GR1");
    EXPECT_EQ(roster[1].firstName.str(), "JOS\x90");
    EXPECT_EQ(roster[1].lastName.str(), "M\x9aLLER");

    ASSERT_EQ(walk({{"Escape", "Select Class to Edit"},
                    {"Escape", "Select Grade Level of Class to Edit"},
                    {"Escape", "Press F1 for Help"},
                    {"s", "pRint Student Data"},
                    {"r", "Select Grade Level for Print List"},
                    {"f Enter", "SMITH.GR1"}}),
              "");
    sh.keys("Enter");
    for (int i = 0; i < 200 && ReadFile(dir + "/print.out").find('\f') == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string printed = ReadFile(dir + "/print.out");
    EXPECT_NE(printed.find("M\x9aLLER"), std::string::npos) << printed;
    EXPECT_NE(printed.find("JOS\x90"), std::string::npos) << printed;
  }
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
