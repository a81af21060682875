// The whole-class screen of the weekly update in a real terminal (tmux):
// F2 at the student picker, codes for two students, Ctrl-E to the end of a
// row, one End, and the class file holds them all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/class_file.h"
#include "support/district.h"
#include "support/test_support.h"
#include "support/tmux_session.h"

namespace {

using rq::test::ShellQuoted;

// October 1993 is entries 23 to 43 of a weekday calendar from 09/01/93.
constexpr int kOctFirst = 23;
constexpr int kOctLast = 43;

rq::StudentRecord Student(const std::string& last, const std::string& first) {
  rq::StudentRecord r = rq::BlankStudent();
  r.lastName.set(last);
  r.firstName.set(first);
  r.sex.set("M");
  r.dayCodes.set(std::string(254, ' '));
  return r;
}

class ClassMonthTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!rq::test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    dir = rq::test::MakeTempDir();
    const rq::SchoolCalendarTable calendar = rq::WeekdaysFrom(rq::DayNumberOfDate(1993, 9, 1));
    rq::test::WriteClassFile(dir + "/SMITH.GR1",
                             {Student("ADAMS", "AMY"), Student("BROWN", "BEN"), Student("CLARK", "CY")},
                             &calendar);
    const std::string command = "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 RQ_PRINTER=" +
                                ShellQuoted("file:" + dir + "/print.out") + " " + ShellQuoted(RQ_BINARY);
    session = std::make_unique<rq::test::TmuxSession>(
        rq::test::TmuxStart{.dir = dir, .command = command, .cols = 80, .rows = 25});
    ASSERT_TRUE(waitFor("Press F1 for Help")) << pane();
  }
  void TearDown() override {
    if (!session) return;
    session.reset();
    rq::test::RemoveTree(dir);
  }
  std::string pane() { return session->pane(); }
  void send(const std::string& keys) { session->keys(keys); }
  bool waitFor(const std::string& text, bool present = true) { return session->waitFor(text, present); }

  std::unique_ptr<rq::test::TmuxSession> session;
  std::string dir;
};

TEST_F(ClassMonthTmux, TheWholeClassIsEnteredAndSavedOnOneScreen) {
  send("a n");
  ASSERT_TRUE(waitFor("Update attendance for which month")) << pane();
  send("o Enter");
  ASSERT_TRUE(waitFor("Select Grade Level Of Class for Update")) << pane();
  send("f Enter");
  ASSERT_TRUE(waitFor("SMITH.GR1")) << pane();
  send("s Enter");
  ASSERT_TRUE(waitFor("F2 - the whole class on one screen")) << pane();

  send("F2");
  ASSERT_TRUE(waitFor("Students 1 to 3 of 3")) << pane();
  EXPECT_TRUE(waitFor("SMITH.GR1 - Oct - the whole class")) << pane();
  send("C-e t");           // ADAMS, the month's last day
  send("Down Home f a");   // BROWN, the month's first two days
  send("Enter 1 8 x");     // CLARK, back at the day the codes began, then Monday 10/18
  send("End");
  ASSERT_TRUE(waitFor("SMITH.GR1 saved: 4 days changed")) << pane();
  ASSERT_TRUE(waitFor("Select Student to Update Attendance For")) << pane();

  const rq::ClassRosterTable roster = rq::test::ClassInFile(dir + "/SMITH.GR1");
  EXPECT_EQ(roster[1].dayCode(kOctLast), 'T');
  EXPECT_EQ(roster[2].dayCode(kOctFirst), 'F');
  EXPECT_EQ(roster[2].dayCode(kOctFirst + 1), 'A');
  EXPECT_EQ(roster[3].dayCode(kOctFirst + 11), 'X');
  for (int slot = 1; slot <= 3; ++slot) {
    int changed = 0;
    for (int i = 1; i <= 254; ++i) changed += roster[slot].dayCode(i) != ' ';
    EXPECT_EQ(changed, slot == 2 ? 2 : 1) << "slot " << slot;
  }
}

}  // namespace
