// A student whose names hold letters beyond ASCII, typed as UTF-8 into the
// real program on a real terminal (tmux): the form takes them upper case,
// the class file holds their code page 437 bytes, the student picker shows
// them back and the student data list prints those bytes.
#include <gtest/gtest.h>

#include <string>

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
    sh.run("RQ_PRINTER=file:print.out " + ShellQuoted(RQ_BINARY));
    ASSERT_TRUE(sh.waitFor("Press F1 for Help")) << sh.pane();
    // Each step waits for the screen its keys are meant for: keys typed
    // while a procedure starts are discarded.
    ASSERT_EQ(sh.walk({{"s u", nullptr, "Select Grade Level of Class to Edit"},
                       {"f Enter", nullptr, "SMITH.GR1"},
                       {"Enter", nullptr, "Select Student to Update Data For"},
                       {"Enter", nullptr, "First Name:"},
                       {nullptr, "josé", "JOSÉ"},
                       // "€" has no place in the code page: a tone, nothing typed.
                       {"Down", "mü€ller", "MÜLLER"},
                       {"End", nullptr, "MÜLLER, JOSÉ"}}),
              "");

    const ClassRosterTable roster = test::ClassInFile(dir + "/SMITH.GR1");
    EXPECT_EQ(roster[1].firstName.str(), "JOS\x90");
    EXPECT_EQ(roster[1].lastName.str(), "M\x9aLLER");

    ASSERT_EQ(sh.walk({{"Escape", nullptr, "Select Class to Edit"},
                       {"Escape", nullptr, "Select Grade Level of Class to Edit"},
                       {"Escape", nullptr, "Press F1 for Help"},
                       {"s r", nullptr, "Select Grade Level for Print List"},
                       {"f Enter", nullptr, "SMITH.GR1"}}),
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
