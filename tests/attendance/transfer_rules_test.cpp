/*
 * Checks the day-code rules of a transfer on one student and one calendar in memory, with no files
 * or keystrokes. A transfer in or out rewrites part of day slots 1 to 254, and the tests compare
 * those slots as text with the expected runs of codes. The fixture gives the student codes that
 * differ from the calendar's, so a day left alone can be told from one that was copied.
 */
#include "attendance/transfer_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "attendance_fixtures.h"

namespace rq::test {
namespace {

TEST(TransferCode, FromDirectionAndDistrict) {
  EXPECT_EQ(TransferCode(TransferDirection::In, TransferScope::WithinDistrict), 'R');
  EXPECT_EQ(TransferCode(TransferDirection::In, TransferScope::OutsideDistrict), 'Y');
  EXPECT_EQ(TransferCode(TransferDirection::Out, TransferScope::WithinDistrict), 'U');
  EXPECT_EQ(TransferCode(TransferDirection::Out, TransferScope::OutsideDistrict), 'Z');
}

class TransferRules : public ::testing::Test {
 protected:
  void SetUp() override {
    calendar = WeekdayCalendar();
    calendar[30].setCode('H');
    calendar[200].setCode('D');
    student = NamedStudent("KIM", "LEE");
    for (int i = 1; i <= 254; ++i) student.setDayCode(i, 'F');  // anything but the calendar
    // Slot 255 lies past the last day; the Q shows whether a transfer wrote beyond 254.
    student.setDayCode(255, 'Q');
  }
  // Day slots from..to as one text.
  std::string days(int from, int to) const {
    std::string s;
    for (int i = from; i <= to; ++i) s.push_back(student.dayCode(i));
    return s;
  }
  std::string calendarCodes(int from, int to) const {
    std::string s;
    for (int i = from; i <= to; ++i) s.push_back(calendar[i].codeChar());
    return s;
  }
  SchoolCalendarTable calendar;
  StudentRecord student;
};

TEST_F(TransferRules, InOnDay20MarksEarlierDaysAndRestartsFromTheCalendar) {
  TransferIn(student, calendar, 20, 'R');
  EXPECT_EQ(days(1, 19), std::string(19, 'R'));
  EXPECT_EQ(days(20, 254), calendarCodes(20, 254));
  EXPECT_EQ(student.dayCode(30), 'H');
  EXPECT_EQ(student.dayCode(255), 'Q');
}

TEST_F(TransferRules, InOnDay1ReplacesEveryDayWithTheCalendar) {
  TransferIn(student, calendar, 1, 'Y');
  EXPECT_EQ(days(1, 254), calendarCodes(1, 254));
  EXPECT_EQ(student.dayCode(255), 'Q');
}

TEST_F(TransferRules, OutMarksOnlyTheDaysAfterTheLastDay) {
  struct Case {
    int d;
    char code;
    int firstMarked;  // 255: nothing marked
  };
  for (Case c : {Case{100, 'Z', 101}, Case{254, 'U', 255}, Case{253, 'U', 254},
                 Case{1, 'Z', 2}}) {
    // Run again by hand to refill the days with F; otherwise the Z codes from day 101 on would
    // still be there for the next case.
    SetUp();
    TransferOut(student, c.d, c.code);
    SCOPED_TRACE(c.d);
    EXPECT_EQ(days(1, c.firstMarked - 1), std::string(static_cast<size_t>(c.firstMarked - 1), 'F'));
    // Last day 100 gives 255 - 101 = 154 marked days; last day 254 gives an empty text on both
    // sides.
    EXPECT_EQ(days(c.firstMarked, 254), std::string(static_cast<size_t>(255 - c.firstMarked), c.code));
    EXPECT_EQ(student.dayCode(255), 'Q');
  }
}

TEST_F(TransferRules, ReturnAfterTransferOutKeepsTheFirstStay) {
  student.setDayCode(50, 'A');
  // U now fills days 101 to 254. The return on day 150 replaces it from there on, and days 1 to 50
  // keep their codes instead of turning into R.
  TransferOut(student, 100, 'U');
  TransferIn(student, calendar, 150, 'R');
  EXPECT_EQ(days(1, 49), std::string(49, 'F'));
  EXPECT_EQ(student.dayCode(50), 'A');
  EXPECT_EQ(days(101, 149), std::string(49, 'U'));
  EXPECT_EQ(days(150, 254), calendarCodes(150, 254));
  EXPECT_EQ(student.dayCode(200), 'D');
}

}  // namespace
}  // namespace rq::test
