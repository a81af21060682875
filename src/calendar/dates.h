// The date rules: DayNumber counts days from 1 January 1900 (day 0) in the
// Gregorian calendar; date texts are "MM/DD/YY" with YY below 78 standing
// for 20YY.
#pragma once
#include <cstdint>
#include <string>

namespace rq {

using DayNumber = int32_t;

// A day beyond the month's end counts on into the next month.
DayNumber DayNumberOfDate(int year, int month, int day);
// 0 Sunday to 6 Saturday.
int WeekdayOf(DayNumber n);
std::string DateTextOf(DayNumber n);
DayNumber DayNumberOfText(const std::string& dateText);
// The year a date text stands for: YY below 78 is 20YY, else 19YY.
int YearOfDateText(const std::string& dateText);
// "YYYY-MM-DD".
std::string IsoDateOf(DayNumber n);

}  // namespace rq
