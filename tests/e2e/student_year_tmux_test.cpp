// Find Student and a student's year in the real RQ binary on a real
// terminal (tmux): the menu pick, the question, the list and the year
// screen with the student's codes under their dates.
#include <gtest/gtest.h>

#include <string>

#include "../attendance/attendance_fixtures.h"
#include "support/test_support.h"
#include "support/tmux_session.h"

namespace rq {
namespace {

TEST(StudentYearTmux, FindStudentOpensTheYearScreen) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal run is not tested";
  const std::string dir = test::MakeTempDir();
  ClassRosterTable smith = test::NewClass();
  smith[1] = test::NamedStudent("ADAMS", "AMY");
  smith[1].attendanceCode.set("N");
  const std::string september = "F A T";
  for (size_t i = 0; i < september.size(); ++i) smith[1].setDayCode(2 + static_cast<int>(i), september[i]);
  test::WriteFile(dir + "/SMITH.GR1", test::ClassBytes(smith));
  test::WriteCalendarFile(dir + "/SMITH.CR1", test::WeekdayCalendar());
  {
    test::TmuxSession s({.dir = dir,
                         .command = "env LANG=C.UTF-8 " + test::ShellQuoted(RQ_BINARY) + "; echo $? > rc"});
    ASSERT_TRUE(s.waitFor("Press F1 for Help")) << s.pane();
    s.keysApart("s");
    ASSERT_TRUE(s.waitFor("Find Student")) << s.pane();
    s.keysApart("f");
    ASSERT_TRUE(s.waitFor("Part of a last or first name")) << s.pane();
    s.text("adams");
    s.keysApart("Enter");
    ASSERT_TRUE(s.waitFor("SMITH.GR1     gr1  slot  1")) << s.pane();
    s.keysApart("Enter");
    ASSERT_TRUE(s.waitFor("One Student's Year")) << s.pane();
    const std::string screen = s.pane();
    EXPECT_NE(screen.find("ADAMS, AMY   Class: SMITH.GR1"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Sep  F   A T                           22.0     1.5     1    93.2"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Year to date"), std::string::npos) << screen;
    s.keysApart("Escape");
    ASSERT_TRUE(s.waitFor("Students Found")) << s.pane();
    s.keysApart("Escape");
    ASSERT_TRUE(s.waitFor("Part of a last or first name")) << s.pane();
    s.keysApart("Escape");
    ASSERT_TRUE(s.waitFor("Press F1 for Help")) << s.pane();
    s.keysApart("a");
    ASSERT_TRUE(s.waitFor("Quit")) << s.pane();
    s.keysApart("q");
    EXPECT_EQ(s.waitForFile("rc"), "0");
  }
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
