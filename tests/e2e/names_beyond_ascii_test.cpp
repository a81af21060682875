// A student whose names hold letters beyond ASCII, typed as UTF-8 into the
// real program on a real terminal (tmux): the form takes them upper case,
// the class file holds their code page 437 bytes, the student picker shows
// them back and the student data list prints those bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/class_file.h"
#include "support/district.h"
#include "support/test_support.h"
#include "support/tmux_session.h"
#include "support/wait.h"

namespace rq {
namespace {

using test::ReadFile;
using test::ShellQuoted;

TEST(NamesBeyondAscii, JoseRoundTripsThroughFormFileScreenAndPrintout) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string dir = test::MakeTempDir();
  test::WriteClassFile(dir + "/SMITH.GR1", {});
  {
    test::TmuxSession sh(dir);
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

    const ClassRosterTable roster = test::ClassInFile(dir + "/SMITH.GR1");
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
    test::Eventually([&] { return ReadFile(dir + "/print.out").find('\f') != std::string::npos; });
    const std::string printed = ReadFile(dir + "/print.out");
    EXPECT_NE(printed.find("M\x9aLLER"), std::string::npos) << printed;
    EXPECT_NE(printed.find("JOS\x90"), std::string::npos) << printed;
  }
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
