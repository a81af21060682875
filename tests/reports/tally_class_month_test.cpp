// The tally reads a class and its calendar into the caller's tables and
// counts from them without changing either; one pair of tables serves a
// whole run of classes.
#include "reports/tally_class_month.h"

#include "platform/console/keys.h"
#include "report_fixtures.h"

namespace rq::test {
namespace {

class TallyClassMonthTest : public ScreenTest {};

TEST_F(TallyClassMonthTest, CountsFromTheTablesAsReadAndLeavesThemSo) {
  const SchoolCalendarTable cal = CalendarOfDates({"09/01/93", "09/02/93"});
  WriteTestClass("A.GR1", {{"ADAMS", "AL", "M", "", "F "}}, &cal);  // empty code: counted as N
  WriteTestClass("B.GR1", {{"BELL", "BO", "F", "N", "  "}}, nullptr);
  ClassTables tables;

  std::optional<ClassCount> a = TallyClassMonth("A.GR1", "09", tables);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->month.enrolled, 2);
  EXPECT_EQ(a->month.absent, 1);
  EXPECT_EQ(tables.roster[1].attendanceCode.length, 0) << "the roster is as the file holds it";
  EXPECT_TRUE(EncodeCalendar(tables.calendar) == EncodeCalendar(cal));

  // The next class has no calendar: the one still in the tables from A is
  // not its calendar, so it has no school days.
  keys({key::Enter});  // "No such file found"
  std::optional<ClassCount> b = TallyClassMonth("B.GR1", "09", tables);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->range.empty());
  EXPECT_EQ(b->month.enrolled, 0);
  EXPECT_EQ(tables.roster[1].lastName.str(), "BELL");
}

}  // namespace
}  // namespace rq::test
