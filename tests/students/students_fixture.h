// A small district for the student procedures: three classes of three
// grade levels on the weekday calendar of 1993-94, written through the
// data layer.
#pragma once
#include <string>

#include "../attendance/attendance_fixtures.h"
#include "platform/console/keys.h"
#include "support/test_support.h"
#include "ui/colours.h"

namespace rq::test {

class StudentsFlow : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Colours() = DistinctColours();
    const SchoolCalendarTable calendar = WeekdayCalendar();
    ClassRosterTable smith = NewClass();
    smith[1] = Pupil("ADAMS", "AMY");
    smith[1].sex.set("F");
    smith[1].phonePrefix.set("555");
    smith[1].phoneNumber.set("1234");
    smith[1].parentName.set("PAT ADAMS");
    smith[1].street.set("12 ELM ST");
    smith[1].city.set("SPRINGFIELD");
    // September: a full day, a morning and a tardy; October two full days.
    SetCodes(smith[1], 2, "F A T");
    SetCodes(smith[1], 23, "FF");
    smith[2] = Pupil("BROWN", "BEN");
    WriteFile("SMITH.GR1", ClassBytes(smith));
    WriteCalendarFile("SMITH.CR1", calendar);

    ClassRosterTable jones = NewClass();
    jones[1] = Pupil("M\x9aLLER", "ADAM");
    // A half-day class: a full day absent counts half.
    jones[2] = Pupil("ZIMMER", "ZOE");
    SetCodes(jones[2], 1, "FFFF");
    WriteFile("JONES.GKA", ClassBytes(jones));
    WriteCalendarFile("JONES.CKA", calendar);

    ClassRosterTable lee = NewClass();
    // Transferred in on the sixth day: the days before are not his.
    lee[3] = Pupil("CADAMSON", "CARL");
    SetCodes(lee[3], 1, "YYYYY");
    WriteFile("LEE.GR2", ClassBytes(lee));
    WriteCalendarFile("LEE.CR2", calendar);
  }
  // Counted students: the attendance code N.
  static StudentRecord Pupil(const std::string& last, const std::string& first) {
    StudentRecord r = NamedStudent(last, first);
    r.attendanceCode.set("N");
    return r;
  }
  static void SetCodes(StudentRecord& r, int first, const std::string& codes) {
    for (size_t i = 0; i < codes.size(); ++i) r.setDayCode(first + static_cast<int>(i), codes[i]);
  }
};

}  // namespace rq::test
