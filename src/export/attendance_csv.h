// attendance.csv: one row per listed student per dated entry of the class
// calendar, with the student's code that day and what the reports count
// for it.
#pragma once
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "export/csv_output.h"

namespace rq {

extern const std::string_view kAttendanceHeader;

// A piece of a row padded to a fixed size, so that it is copied whole, as
// a few moves and no call. The text stands beside it for a piece too long.
template <size_t N>
struct RowPiece {
  static constexpr size_t kBytes = N;
  std::string text;
  char bytes[N] = {};
  bool fits = false;
  void set(std::string t) {
    text = std::move(t);
    fits = text.size() <= N;
    if (fits) std::memcpy(bytes, text.data(), text.size());
  }
  // Copies all N bytes to p, which has room for them; the piece ends at
  // the pointer returned, and the next one goes over its padding.
  char* put(char* p) const {
    std::memcpy(p, bytes, N);
    return p + text.size();
  }
  char* putText(char* p) const {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
  }
};
using NamePiece = RowPiece<64>;
using DatePiece = RowPiece<16>;
using CodePiece = RowPiece<96>;

// The rows run to millions, so their pieces are made once: the end of a
// row for each code byte, and the dates of a calendar, which the classes
// that follow mostly share. One for a whole export.
class AttendanceRows {
 public:
  AttendanceRows();
  ~AttendanceRows();
  void append(CsvOutput& out, const std::string& classFile, const ClassRosterTable& roster,
              const SchoolCalendarTable& calendar);

 private:
  struct CodeColumns;
  const CodeColumns& columnsOf(double fullDayWeight);
  void readDates(const SchoolCalendarTable& calendar);

  std::unique_ptr<CodeColumns> fullDays_, halfDays_;
  // The calendar the dates were made from, and each dated entry with its
  // ",YYYY-MM-DD".
  std::array<TextField<8>, kCalendarEntries> datesOf_{};
  bool haveDates_ = false;
  bool datesFit_ = false;
  size_t longestDate_ = 0;
  struct Dated {
    int entry;
    DatePiece text;
  };
  std::vector<Dated> dates_;
};

}  // namespace rq
