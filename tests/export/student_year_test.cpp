// A year per student: the days counted as the reports count them, the
// year to date ending today, and the chronically absent on their own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "calendar/dates.h"
#include "export/export_fixtures.h"

namespace rq {
namespace {

using test::CsvRowsOf;

// Ten school days, 09/01/26 to 09/10/26, and two in October.
const SchoolCalendarTable kDays = test::CalendarOfDates(
    {"09/01/26", "09/02/26", "09/03/26", "09/04/26", "09/05/26", "09/06/26", "09/07/26",
     "09/08/26", "09/09/26", "09/10/26", "10/01/26", "10/02/26"});

class StudentYearTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ::mkdir("data", 0755);
    // One full day absent in ten is chronic; half a day is not, nor a tardy.
    test::WriteClassFile("data/A.GR1",
                         {test::PupilRecord("ADAMS", "AL", "F"), test::PupilRecord("BAKER", "BO", "A"),
                          test::PupilRecord("COLE", "CY", "T")},
                         &kDays);
    // In a kindergarten a full day is half a day: 0.5 of 5.0 is a tenth.
    test::WriteClassFile("data/K.GKA", {test::PupilRecord("DUNN", "DI", "F")}, &kDays);
  }
  ExportOptions Options(int month, const std::string& today) {
    ExportOptions o;
    o.dataFolder = "data";
    o.month = month;
    o.today = DayNumberOfText(today);
    o.byteOrderMark = false;  // the Windows build's default; compared without it
    return o;
  }
};

TEST_F(StudentYearTest, RowsOverTheYearToDateOrTheMonth) {
  struct Case {
    int month;
    const char* today;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {0, "09/10/26",
       {{"K.GKA", "gkA", "1", "DUNN", "DI", "2026-09-01", "2026-09-10", "5.0", "0.5", "0", "90.0", "yes"},
        {"A.GR1", "gr1", "1", "ADAMS", "AL", "2026-09-01", "2026-09-10", "10.0", "1.0", "0", "90.0", "yes"},
        {"A.GR1", "gr1", "2", "BAKER", "BO", "2026-09-01", "2026-09-10", "10.0", "0.5", "0", "95.0", "no"},
        {"A.GR1", "gr1", "3", "COLE", "CY", "2026-09-01", "2026-09-10", "10.0", "0.0", "1", "100.0", "no"}}},
      // The year to date ends with today: the October days are not yet counted.
      {0, "09/04/26",
       {{"K.GKA", "gkA", "1", "DUNN", "DI", "2026-09-01", "2026-09-04", "2.0", "0.5", "0", "75.0", "yes"},
        {"A.GR1", "gr1", "1", "ADAMS", "AL", "2026-09-01", "2026-09-04", "4.0", "1.0", "0", "75.0", "yes"},
        {"A.GR1", "gr1", "2", "BAKER", "BO", "2026-09-01", "2026-09-04", "4.0", "0.5", "0", "87.5", "yes"},
        {"A.GR1", "gr1", "3", "COLE", "CY", "2026-09-01", "2026-09-04", "4.0", "0.0", "1", "100.0", "no"}}},
      // October alone holds no absence.
      {10, "12/01/26",
       {{"K.GKA", "gkA", "1", "DUNN", "DI", "2026-10-01", "2026-10-02", "1.0", "0.0", "0", "100.0", "no"},
        {"A.GR1", "gr1", "1", "ADAMS", "AL", "2026-10-01", "2026-10-02", "2.0", "0.0", "0", "100.0", "no"},
        {"A.GR1", "gr1", "2", "BAKER", "BO", "2026-10-01", "2026-10-02", "2.0", "0.0", "0", "100.0", "no"},
        {"A.GR1", "gr1", "3", "COLE", "CY", "2026-10-01", "2026-10-02", "2.0", "0.0", "0", "100.0", "no"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today);
    ASSERT_EQ(test::ExportWith(Options(c.month, c.today)).code, kExportDone);
    test::CsvRows rows = CsvRowsOf("data/export/student_year.csv");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0][11], "chronic");
    EXPECT_EQ(test::CsvRows(rows.begin() + 1, rows.end()), c.rows);
  }
}

TEST_F(StudentYearTest, ChronicPrintsTheStudentsByClassAndWritesNothing) {
  ExportOptions o = Options(0, "09/10/26");
  o.chronic = true;
  test::ExportResult r = test::ExportWith(o);
  EXPECT_EQ(r.code, kExportDone);
  EXPECT_EQ(r.out,
            "K.GKA\n"
            "  DUNN, DI: absent 0.5 of 5.0 days (10.0%)\n"
            "A.GR1\n"
            "  ADAMS, AL: absent 1.0 of 10.0 days (10.0%)\n"
            "rq_export: 2 students absent on 10% or more of their school days\n");
  EXPECT_FALSE(test::Exists("data/export"));
}

}  // namespace
}  // namespace rq
