/*
 * Fills a folder with made-up class files, each beside its calendar file. One school year is built
 * first, and its day codes are the base each roster slot copies before a student's own marks go
 * over it. The random generator is seeded with the class count, so the same count gives the same
 * rosters.
 */
#include "synthetic_district.h"

#include <fstream>
#include <random>

#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/files/file_names.h"
#include "data/grade_levels.h"

namespace rq::bench {

namespace {

SchoolCalendarTable SchoolYear() {
  SchoolCalendarTable cal = WeekdaysFrom(DayNumberOfDate(2026, 8, 24));
  for (int e = 1; e <= 254; ++e) {
    char code = ' ';
    if (e % 37 == 0) code = 'H';
    if (e % 53 == 0) code = 'W';
    if (e % 41 == 0) code = 'D';
    // Tested last so that it wins: day 185 is a multiple of 37 but ends as E, not H.
    if (e > 180) code = 'E';
    cal[e].setCode(code);
  }
  return cal;
}

}  // namespace

void LaySyntheticDistrict(const std::string& dir, int classes) {
  SchoolCalendarTable cal = SchoolYear();
  std::string calBytes = EncodeCalendar(cal);
  std::string calendarCodes;
  for (int e = 1; e <= 254; ++e) calendarCodes += cal[e].codeChar();
  std::mt19937 rng(static_cast<unsigned>(classes));
  static const char daily[] = "                    AFPTXIJ";
  for (int c = 0; c < classes; ++c) {
    const GradeLevel& grade = GradeLevelTable[static_cast<size_t>(c % 16)];
    // Adding 100000 and dropping the first digit pads the number: class 7 becomes C00007.
    std::string name = "C" + std::to_string(100000 + c).substr(1) + "." + ToUpper(grade.code);
    int students = 20 + static_cast<int>(rng() % 31);
    std::string bytes;
    for (int s = 1; s <= kRosterSlots; ++s) {
      StudentRecord r = BlankStudent();
      std::string codes = calendarCodes;
      if (s <= students) {
        r.firstName.set("STUDENT" + std::to_string(s));
        r.lastName.set("NAME" + std::string(1, static_cast<char>('A' + s % 26)) + std::to_string(c));
        r.sex.set(s % 2 ? "M" : "F");
        r.attendanceCode.set("N");
        r.busRoute.set("NONE");
        // Only blank days take a draw, so H, W and D days stay; 7 of the 27 draws give a letter.
        for (int e = 0; e < 180; ++e)
          if (codes[static_cast<size_t>(e)] == ' ') codes[static_cast<size_t>(e)] = daily[rng() % 27];
        if (s == students && c % 3 == 0)  // a transfer in after a month
          for (int e = 0; e < 20; ++e) codes[static_cast<size_t>(e)] = 'R';
        // Index 120 is day 121; unlike the daily draws, this overwrites calendar codes too.
        if (s == students - 1 && c % 5 == 0)  // a transfer out before spring
          for (int e = 120; e < 254; ++e) codes[static_cast<size_t>(e)] = 'Z';
      }
      // Slots past the last student still carry the calendar's codes.
      r.dayCodes.set(codes);
      bytes += EncodeStudent(r);
    }
    // Plain writes: a benchmark district need not survive a crash, and
    // flushing twenty thousand files would take longer than the runs.
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    std::ofstream(dir + "/" + ClassCalendarName(name), std::ios::binary) << calBytes;
  }
}

}  // namespace rq::bench
