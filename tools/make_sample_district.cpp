// Lays a small, ready-made district into a folder: the FALL26 master
// calendar with its holidays, four classes in three grade levels with
// named students, six weeks of attendance and two transfers. Everything is
// written through the data layer's encoders, so the files are exactly what
// the program itself would write.
//
// Usage: rq_make_sample FOLDER
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/files/replacing_save.h"

namespace {

using namespace rq;

struct DayMark {
  const char* date;  // "MM/DD/YY"
  char code;
};

// Holidays, a workshop, an institute day, a conference and two half days.
const DayMark kMarks[] = {
    {"09/07/26", 'H'}, {"09/25/26", 'K'}, {"10/09/26", 'W'}, {"10/21/26", 'D'},
    {"11/10/26", 'C'}, {"11/26/26", 'H'}, {"11/27/26", 'H'}, {"12/18/26", 'D'},
    {"01/18/27", 'H'}, {"02/15/27", 'H'}, {"05/31/27", 'H'},
};
// Runs of holidays: winter and spring break.
const DayMark kBreaks[][2] = {
    {{"12/21/26", 'H'}, {"01/01/27", 'H'}},
    {{"03/29/27", 'H'}, {"04/02/27", 'H'}},
};
// The last day of school; this entry and every later one is the end of year.
constexpr const char* kEndOfSchool = "06/04/27";
// Attendance is filled in up to and including this day.
constexpr const char* kAttendanceUntil = "10/09/26";

int EntryOf(const SchoolCalendarTable& cal, const std::string& date) {
  for (int i = 1; i < kCalendarEntries; ++i)
    if (cal[i].dateText() == date) return i;
  // Every date named here is a weekday of the generated year.
  std::fprintf(stderr, "rq_make_sample: %s is not a school day\n", date.c_str());
  std::exit(1);
}

SchoolCalendarTable MakeCalendar() {
  SchoolCalendarTable cal = WeekdaysFrom(DayNumberOfDate(2026, 8, 24));  // a Monday
  for (const DayMark& m : kMarks) cal[EntryOf(cal, m.date)].setCode(m.code);
  for (const auto& run : kBreaks)
    for (int i = EntryOf(cal, run[0].date); i <= EntryOf(cal, run[1].date); ++i) cal[i].setCode('H');
  for (int i = EntryOf(cal, kEndOfSchool); i < kCalendarEntries; ++i) cal[i].setCode('E');
  return cal;
}

// The same pseudo-random sequence on every run, so the sample district is
// always the same district.
struct Dice {
  uint32_t state;
  int roll(int sides) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(sides));
  }
};

struct Student {
  const char* first;
  const char* last;
  char sex;
  const char* street;
  const char* busRoute;
  const char* phone;  // "555-0142"
  const char* parent;
};

enum class Transfer { None, InFromOutside, OutWithin, InWithin };

struct ClassPlan {
  const char* fileName;
  std::vector<Student> students;
  // One student with a transfer: which one, which kind, which day.
  int transferSlot = 0;
  Transfer transfer = Transfer::None;
  const char* transferDay = "";
};

void SetBlank(StudentRecord& r) { r = BlankStudent(); }

// One school day of attendance: mostly present, now and then absent,
// late or gone half the day; on a scheduled half day the half-day codes.
char DayOfAttendance(char calendarCode, Dice& dice) {
  int r = dice.roll(100);
  if (calendarCode == 'D') return r < 6 ? 'Q' : r < 10 ? 'B' : 'D';
  if (calendarCode == 'K') return r < 4 ? 'F' : 'K';
  if (calendarCode != ' ') return calendarCode;
  if (r < 4) return 'F';
  if (r < 6) return 'A';
  if (r < 7) return 'P';
  if (r < 10) return 'T';
  if (r < 11) return 'X';
  return ' ';
}

std::string ClassFileBytes(const ClassPlan& plan, const SchoolCalendarTable& cal, Dice& dice) {
  std::string calendarCodes;
  for (int i = 1; i <= kCalendarEntries; ++i)
    if (cal[i].code.length) calendarCodes += cal[i].codeChar();
  const int until = EntryOf(cal, kAttendanceUntil);
  const int transferDay = plan.transfer == Transfer::None ? 0 : EntryOf(cal, plan.transferDay);

  std::string bytes;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    StudentRecord r;
    SetBlank(r);
    r.dayCodes.set(calendarCodes);
    if (slot <= static_cast<int>(plan.students.size())) {
      const Student& s = plan.students[static_cast<size_t>(slot - 1)];
      r.firstName.set(s.first);
      r.lastName.set(s.last);
      r.sex.set(std::string(1, s.sex));
      r.street.set(s.street);
      r.city.set("MAPLE FALLS");
      r.busRoute.set(s.busRoute);
      std::string phone = s.phone;
      r.phonePrefix.set(phone.substr(0, 3));
      r.phoneNumber.set(phone.substr(4, 4));
      r.attendanceCode.set("N");
      r.parentName.set(s.parent);
      for (int i = 1; i <= until; ++i) r.setDayCode(i, DayOfAttendance(cal[i].codeChar(), dice));
      if (slot == plan.transferSlot) {
        if (plan.transfer == Transfer::InFromOutside || plan.transfer == Transfer::InWithin) {
          char code = plan.transfer == Transfer::InWithin ? 'R' : 'Y';
          for (int i = 1; i < transferDay; ++i) r.setDayCode(i, code);
        } else {
          for (int i = transferDay + 1; i <= 254; ++i) r.setDayCode(i, 'U');
        }
      }
    }
    bytes += EncodeStudent(r);
  }
  return bytes;
}

std::vector<ClassPlan> ClassPlans() {
  std::vector<ClassPlan> plans;
  plans.push_back({"JONES.GKA",
                   {
                       {"EMMA", "ANDERSON", 'F', "12 BIRCH LANE", "ROUTE 3", "555-0142", "KAREN ANDERSON"},
                       {"LIAM", "BAKER", 'M', "48 OAK STREET", "ROUTE 1", "555-0177", "DAVID BAKER"},
                       {"OLIVIA", "CHEN", 'F', "7 RIVER ROAD", "NONE", "555-0119", "MEI CHEN"},
                       {"NOAH", "DIAZ", 'M', "230 ELM AVENUE", "ROUTE 3", "555-0163", "ROSA DIAZ"},
                       {"AVA", "EVANS", 'F', "5 HILLTOP COURT", "ROUTE 2", "555-0108", "MARK EVANS"},
                       {"ELIJAH", "FOSTER", 'M', "91 MILL ROAD", "NONE", "555-0131", "JOAN FOSTER"},
                   }});
  plans.push_back({"SMITH.GR1",
                   {
                       {"SOPHIA", "GARCIA", 'F', "14 CEDAR DRIVE", "ROUTE 1", "555-0124", "LUIS GARCIA"},
                       {"JAMES", "HARRIS", 'M', "302 MAIN STREET", "NONE", "555-0150", "ANN HARRIS"},
                       {"MIA", "IBRAHIM", 'F', "66 PINE STREET", "ROUTE 2", "555-0189", "OMAR IBRAHIM"},
                       {"BENJAMIN", "JOHNSON", 'M', "19 LAKE VIEW", "ROUTE 4", "555-0112", "SUE JOHNSON"},
                       {"CHARLOTTE", "KELLY", 'F', "8 ORCHARD LANE", "ROUTE 1", "555-0135", "TOM KELLY"},
                       {"LUCAS", "LOPEZ", 'M', "410 SCHOOL STREET", "NONE", "555-0171", "MARIA LOPEZ"},
                       {"AMELIA", "MARTIN", 'F', "27 MEADOW ROAD", "ROUTE 2", "555-0146", "PAUL MARTIN"},
                       {"HENRY", "NGUYEN", 'M', "3 BRIDGE STREET", "ROUTE 3", "555-0158", "LINH NGUYEN"},
                   },
                   8, Transfer::InFromOutside, "09/14/26"});
  plans.push_back({"BROWN.GR3",
                   {
                       {"HARPER", "OWENS", 'F', "55 CHURCH STREET", "ROUTE 4", "555-0104", "BETH OWENS"},
                       {"ALEXANDER", "PARKER", 'M', "120 NORTH ROAD", "ROUTE 1", "555-0193", "JIM PARKER"},
                       {"EVELYN", "QUINN", 'F', "9 WILLOW WAY", "NONE", "555-0127", "ROSE QUINN"},
                       {"DANIEL", "REED", 'M', "77 FOREST AVENUE", "ROUTE 2", "555-0166", "CARL REED"},
                       {"ABIGAIL", "SCOTT", 'F', "16 SPRING STREET", "ROUTE 3", "555-0181", "NINA SCOTT"},
                       {"MATTHEW", "TURNER", 'M', "240 WEST ROAD", "ROUTE 4", "555-0139", "GARY TURNER"},
                       {"ELLA", "WARD", 'F', "33 VALLEY ROAD", "ROUTE 1", "555-0115", "JANE WARD"},
                   },
                   7, Transfer::OutWithin, "09/22/26"});
  plans.push_back({"LEE.GR3",
                   {
                       {"JACK", "ADAMS", 'M', "4 GARDEN STREET", "ROUTE 2", "555-0152", "ROY ADAMS"},
                       {"GRACE", "BELL", 'F', "88 HIGH STREET", "NONE", "555-0186", "AMY BELL"},
                       {"OWEN", "CARTER", 'M', "61 STATION ROAD", "ROUTE 3", "555-0121", "DEAN CARTER"},
                       {"CHLOE", "DAVIS", 'F', "17 PARK LANE", "ROUTE 1", "555-0174", "LISA DAVIS"},
                       {"SAMUEL", "ELLIS", 'M', "205 SOUTH ROAD", "ROUTE 4", "555-0109", "FRED ELLIS"},
                       // Moved over from BROWN.GR3 after her last day there.
                       {"ELLA", "WARD", 'F', "33 VALLEY ROAD", "ROUTE 1", "555-0115", "JANE WARD"},
                   },
                   6, Transfer::InWithin, "09/23/26"});
  plans.push_back({"PATEL.GR5",
                   {
                       {"LILY", "FISHER", 'F', "42 MAPLE STREET", "ROUTE 2", "555-0133", "EVE FISHER"},
                       {"RYAN", "GRANT", 'M', "150 EAST ROAD", "ROUTE 3", "555-0168", "IAN GRANT"},
                       {"ZOE", "HUGHES", 'F', "6 CANAL STREET", "NONE", "555-0147", "KIM HUGHES"},
                       {"NATHAN", "IRWIN", 'M', "29 SUMMIT AVENUE", "ROUTE 1", "555-0192", "LEE IRWIN"},
                       {"HANNAH", "JAMES", 'F', "71 QUARRY ROAD", "ROUTE 4", "555-0116", "BEA JAMES"},
                       {"CALEB", "KING", 'M', "13 ASH STREET", "ROUTE 2", "555-0155", "RAY KING"},
                   }});
  return plans;
}

bool Write(const std::string& path, const std::string& bytes) {
  int err = ReplaceFile(path, bytes);
  if (err != 0) {
    std::fprintf(stderr, "rq_make_sample: cannot write %s (error %d)\n", path.c_str(), err);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rq_make_sample FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "rq_make_sample: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  const SchoolCalendarTable cal = MakeCalendar();
  const std::string calendarBytes = EncodeCalendar(cal);
  if (!Write(folder + "/FALL26.CAL", calendarBytes)) return 1;
  Dice dice{20260824u};
  for (const ClassPlan& plan : ClassPlans()) {
    const std::string name = plan.fileName;
    if (!Write(folder + "/" + name, ClassFileBytes(plan, cal, dice))) return 1;
    // Each class has its own copy of the master calendar beside it.
    if (!Write(folder + "/" + ClassCalendarName(name), calendarBytes)) return 1;
  }
  std::printf("Sample district laid in %s\n", folder.c_str());
  return 0;
}
