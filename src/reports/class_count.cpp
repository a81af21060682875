#include "reports/class_count.h"

#include "data/day_codes.h"

namespace rq {

double FullDayWeight(const std::string& classFileName) {
  // The program creates names in upper case, but a class file named in
  // lower case is found by the same masks and is the same kindergarten.
  size_t n = classFileName.size();
  return n >= 2 && (classFileName[n - 2] == 'K' || classFileName[n - 2] == 'k') ? 0.5 : 1.0;
}

namespace {

double ShareOf(DayShare share, double full) {
  switch (share) {
    case DayShare::Full: return full;
    case DayShare::Half: return 0.5;
    case DayShare::None: break;
  }
  return 0;
}

}  // namespace

DayWeight WeightOfDayCode(char code, double full) {
  const DayCode* d = FindDayCode(code);
  if (!d) return {};  // not a school day for this student
  return {ShareOf(d->enrolled, full), ShareOf(d->absent, full), d->tardies};
}

std::string ListName(const StudentRecord& r) {
  std::string name = r.lastName.str() + ", " + r.firstName.str() + std::string(25, ' ');
  return name.substr(0, 42);
}

namespace {

// The rules on the few fields a count asks of every record, given each
// field's length byte and first character, so that a decoded record and one
// read in place are counted by the same rules.
bool ListedByLastName(uint8_t length, char first) {
  // The first character of the list name: the last name's first, or the
  // comma (code 44) after an empty last name. Asked for every slot of every
  // class a report counts, so without building the name.
  return static_cast<unsigned char>(length ? first : ',') > 64;
}

char AttendanceByCode(uint8_t length, char first) { return length == 0 ? 'N' : first; }

bool BoyBySex(uint8_t length, char first) { return length >= 1 && first == 'M'; }

bool Listed(const StudentRecord& r) { return ListedByLastName(r.lastName.length, r.lastName.at(1)); }
bool Listed(StudentRecordView r) { return ListedByLastName(r.lastNameLength(), r.lastNameFirst()); }
char Attendance(const StudentRecord& r) {
  return AttendanceByCode(r.attendanceCode.length, r.attendanceCode.at(1));
}
char Attendance(StudentRecordView r) {
  return AttendanceByCode(r.attendanceCodeLength(), r.attendanceCodeFirst());
}
bool Boy(const StudentRecord& r) { return BoyBySex(r.sex.length, r.sex.at(1)); }
bool Boy(StudentRecordView r) { return BoyBySex(r.sexLength(), r.sexFirst()); }

}  // namespace

bool IsListedStudent(const StudentRecord& r) { return Listed(r); }

char AttendanceCodeOf(const StudentRecord& r) { return Attendance(r); }

std::string EffectiveAttendanceCode(const StudentRecord& r) {
  return std::string(1, AttendanceCodeOf(r));
}

namespace {

// The weights of every byte in half days, looked up instead of decided per
// day (a report weighs every day of every listed student) and summed as
// whole numbers: every weight is a multiple of one half, so the sums stay
// exact whatever their order. The three weights of a code lie in one word,
// ten bits each, so a day costs one look-up and one addition: no weight is
// above 2, and 255 days of 2 still fit in ten bits.
constexpr int kFieldBits = 10;
constexpr uint32_t kField = (1u << kFieldBits) - 1;

struct HalfDayWeights {
  uint32_t packed[256];
  explicit HalfDayWeights(double full) {
    for (int c = 0; c < 256; ++c) {
      DayWeight w = WeightOfDayCode(static_cast<char>(c), full);
      packed[c] = static_cast<uint32_t>(w.enrolled * 2) |
                  static_cast<uint32_t>(w.absent * 2) << kFieldBits |
                  static_cast<uint32_t>(w.tardies) << 2 * kFieldBits;
    }
  }
};

void CountTransfers(char firstCode, char lastCode, TransferCounts& t) {
  if (firstCode == 'R' && lastCode != 'R') ++t.inWithin;
  if (firstCode == 'Y' && lastCode != 'Y') ++t.inOutside;
  if (firstCode != 'U' && lastCode == 'U') ++t.outWithin;
  if (firstCode != 'Z' && lastCode == 'Z') ++t.outOutside;
}

struct DaySums {
  int enrolledHalves = 0, absentHalves = 0, tardies = 0;
};

template <class Record>
DaySums SumDays(const HalfDayWeights& w, const Record& r, int from, int to) {
  uint32_t sum = 0;
  for (int e = from; e <= to; ++e) sum += w.packed[static_cast<unsigned char>(r.dayCode(e))];
  return {static_cast<int>(sum & kField), static_cast<int>(sum >> kFieldBits & kField),
          static_cast<int>(sum >> 2 * kFieldBits & kField)};
}

// The count over the records of one class, each decoded or in place;
// without a list the students' own figures are summed and not kept.
template <class RecordOf>
void CountRecords(RecordOf recordOf, MonthRange range, double full, ClassCount& c,
                  CountedTotals totals, bool listStudents) {
  const bool withYear = totals == CountedTotals::MonthAndYear;
  c.range = range;
  c.month = {};
  c.year = {};
  c.students.clear();
  if (listStudents) c.students.reserve(kRosterSlots);
  // A class's full-day weight is one day or half a day; the tables of both
  // are built once.
  static const HalfDayWeights fullDays(1.0), halfDays(0.5);
  const HalfDayWeights& weights = full == 0.5 ? halfDays : fullDays;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const auto& r = recordOf(slot);
    if (!Listed(r)) continue;
    const char attendance = Attendance(r);
    StudentCount s;
    s.slot = slot;
    // Without school days in the month nobody was enrolled in it, so the
    // class adds no head counts and no transfers either.
    if (!range.empty()) {
      char first = r.dayCode(range.first);
      char last = r.dayCode(range.last);
      if (attendance != 'T') {
        bool boy = Boy(r);
        if (first != 'Z' && first != 'U' && last != 'R' && last != 'Y')
          ++(boy ? c.month.males : c.month.females);
        if (withYear && r.dayCode(1) != 'R') ++(boy ? c.year.males : c.year.females);
        // A month's transfers compare the entry before it with its last, so
        // one who arrives on its first school day or left just after the
        // month before moved in this month, and the months add up to the
        // year.
        char before = r.dayCode(range.first > 1 ? range.first - 1 : 1);
        CountTransfers(before, last, c.month.transfers);
        if (withYear) CountTransfers(r.dayCode(1), last, c.year.transfers);
      }
      if (attendance == 'N') {
        DaySums month = SumDays(weights, r, range.first, range.last);
        s.monthEnrolled = month.enrolledHalves / 2.0;
        s.monthAbsent = month.absentHalves / 2.0;
        s.monthTardies = month.tardies;
        if (withYear) {
          DaySums before = SumDays(weights, r, 1, range.first - 1);
          c.year.enrolled += (before.enrolledHalves + month.enrolledHalves) / 2.0;
          c.year.absent += (before.absentHalves + month.absentHalves) / 2.0;
          c.year.tardies += before.tardies + month.tardies;
        }
      }
    }
    c.month.enrolled += s.monthEnrolled;
    c.month.absent += s.monthAbsent;
    c.month.tardies += s.monthTardies;
    if (listStudents) c.students.push_back(s);
  }
}

}  // namespace

ClassCount CountClassMonth(const ClassRosterTable& roster, MonthRange range, double full,
                           CountedTotals totals) {
  ClassCount c;
  CountClassMonth(roster, range, full, c, totals);
  return c;
}

void CountClassMonth(const ClassRosterTable& roster, MonthRange range, double full,
                     ClassCount& c, CountedTotals totals) {
  CountRecords([&](int slot) -> const StudentRecord& { return roster[slot]; }, range, full, c,
               totals, true);
}

void CountClassBytes(const std::string& classBytes, MonthRange range, double full,
                     ClassCount& c) {
  CountRecords([&](int slot) { return RecordInPlace(classBytes, slot); }, range, full, c,
               CountedTotals::MonthAndYear, false);
}

DistrictTotalsRecord& operator+=(DistrictTotalsRecord& d, const ClassCount& c) {
  d.month += c.month;
  d.year += c.year;
  return d;
}

}  // namespace rq
