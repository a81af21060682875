#include "calendar/typed_date.h"

#include <cstdlib>
#include <vector>

namespace rq {

namespace {

// The ways a date "MM/DD/YY" is written: with or without the slashes, and
// with the slashes with or without the leading zeros.
std::vector<std::string> WrittenForms(const std::string& date) {
  if (date.size() != 8) return {};
  const std::string mm = date.substr(0, 2), dd = date.substr(3, 2), yy = date.substr(6, 2);
  const std::string m = mm[0] == '0' ? mm.substr(1) : mm;
  const std::string d = dd[0] == '0' ? dd.substr(1) : dd;
  return {mm + dd + yy, mm + "/" + dd + "/" + yy, m + "/" + dd + "/" + yy, mm + "/" + d + "/" + yy,
          m + "/" + d + "/" + yy};
}

int FirstBeginning(const std::string& text, const SchoolCalendarTable& table, int last) {
  for (int i = 1; i <= last; ++i)
    for (const std::string& form : WrittenForms(table[i].dateText()))
      if (form.compare(0, text.size(), text) == 0) return i;
  return 0;
}

// A whole month and day in the text, or false: "M/D..." or "MMDD...".
bool MonthAndDay(const std::string& text, int& month, int& day) {
  const size_t slash = text.find('/');
  if (slash != std::string::npos) {
    const std::string rest = text.substr(slash + 1);
    if (rest.empty() || rest[0] == '/') return false;
    month = std::atoi(text.substr(0, slash).c_str());
    day = std::atoi(rest.c_str());
  } else {
    if (text.size() < 4) return false;
    month = std::atoi(text.substr(0, 2).c_str());
    day = std::atoi(text.substr(2, 2).c_str());
  }
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The first entry on or after the month's day: a weekend or a date the
// calendar leaves out reaches the school day after it.
int FirstFrom(int month, int day, const SchoolCalendarTable& table, int last) {
  bool inMonth = false;
  for (int i = 1; i <= last; ++i) {
    const std::string date = table[i].dateText();
    if (date.size() != 8) continue;
    const int m = std::atoi(date.substr(0, 2).c_str());
    const int d = std::atoi(date.substr(3, 2).c_str());
    if (m == month) {
      inMonth = true;
      if (d >= day) return i;
    } else if (inMonth) {
      return i;
    }
  }
  return 0;
}

int Reached(const std::string& text, const SchoolCalendarTable& table, int last) {
  if (int i = FirstBeginning(text, table, last)) return i;
  int month = 0, day = 0;
  if (MonthAndDay(text, month, day)) return FirstFrom(month, day, table, last);
  return 0;
}

}  // namespace

bool IsDateKey(int k) { return (k >= '0' && k <= '9') || k == '/'; }

int TypedDate::type(char c, const SchoolCalendarTable& table, int last) {
  text.push_back(c);
  if (int i = Reached(text, table, last)) return i;
  if (c == '/') return 0;
  text = std::string(1, c);
  return Reached(text, table, last);
}

}  // namespace rq
