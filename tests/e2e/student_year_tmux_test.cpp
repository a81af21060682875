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
    test::TmuxSession s(test::ProgramIn(dir, RQ_BINARY));
    ASSERT_EQ(s.walk({{nullptr, nullptr, "Press F1 for Help"},
                      {"s f", nullptr, "Part of a last or first name"},
                      {nullptr, "adams"},
                      {"Enter", nullptr, "SMITH.GR1     gr1  slot  1"},
                      {"Enter", nullptr, "One Student's Year"}}),
              "");
    for (const char* line : {"ADAMS, AMY   Class: SMITH.GR1",
                             "Sep  F   A T                           22.0     1.5     1    93.2",
                             "Year to date"})
      EXPECT_TRUE(s.waitFor(line)) << s.pane();
    EXPECT_EQ(s.walk({{"Escape", nullptr, "Students Found"},
                      {"Escape", nullptr, "Part of a last or first name"},
                      {"Escape", nullptr, "Press F1 for Help"},
                      {"a q"}}),
              "");
    EXPECT_EQ(s.waitForFile("rc"), "0");
  }
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
