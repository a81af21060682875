#include "calendar/dates.h"

#include <cstddef>

namespace rq {

namespace {

// Floor division, so months and days before the epoch still count right.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days from 1 March of year 0 (proleptic Gregorian) to the given date; the
// year starts in March so that the leap day falls at its end.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = (m + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

Civil CivilFromDays(int64_t z) {
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

const int64_t kEpoch = DaysFromCivil(1900, 1, 1);

void PutTwoDigits(std::string& out, int64_t v) {
  v = ((v % 100) + 100) % 100;
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

// A two-digit number at pos; anything that is not a digit counts as 0, so a
// damaged date text gives some day rather than a crash.
int TwoDigitsAt(const std::string& text, std::size_t pos) {
  int v = 0;
  for (std::size_t i = pos; i < pos + 2; ++i) {
    const char c = i < text.size() ? text[i] : '0';
    v = v * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
  }
  return v;
}

}  // namespace

DayNumber DayNumberOfDate(int year, int month, int day) {
  // Months outside 1..12 (only from damaged texts) roll into the years.
  int64_t months = static_cast<int64_t>(year) * 12 + (month - 1);
  const int64_t y = FloorDiv(months, 12);
  const int64_t m = months - y * 12 + 1;
  return static_cast<DayNumber>(DaysFromCivil(y, m, 1) - kEpoch + day - 1);
}

int WeekdayOf(DayNumber n) {
  return static_cast<int>(((static_cast<int64_t>(n) + 1) % 7 + 7) % 7);
}

std::string DateTextOf(DayNumber n) {
  const Civil c = CivilFromDays(static_cast<int64_t>(n) + kEpoch);
  std::string out;
  out.reserve(8);
  PutTwoDigits(out, c.month);
  out += '/';
  PutTwoDigits(out, c.day);
  out += '/';
  PutTwoDigits(out, c.year);
  return out;
}

int YearOfDateText(const std::string& dateText) {
  const int yy = TwoDigitsAt(dateText, 6);
  return yy < 78 ? 2000 + yy : 1900 + yy;
}

DayNumber DayNumberOfText(const std::string& dateText) {
  const int month = TwoDigitsAt(dateText, 0);
  const int day = TwoDigitsAt(dateText, 3);
  return DayNumberOfDate(YearOfDateText(dateText), month, day);
}

std::string IsoDateOf(DayNumber n) {
  const Civil c = CivilFromDays(static_cast<int64_t>(n) + kEpoch);
  std::string out = std::to_string(c.year);
  out += '-';
  PutTwoDigits(out, c.month);
  out += '-';
  PutTwoDigits(out, c.day);
  return out;
}

}  // namespace rq
