// The whole class's month on one screen: a row of day codes for every
// student of the class, each row worked as the one-student grid works its
// line, and all of them saved as one change.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "records/journal.h"

namespace rq {

struct ClassMonth {
  std::vector<int> slots;          // the rows: the slots holding a student, in roster order
  std::vector<std::string> grids;  // each row's codes as shown, one a school day
  int row = 0;                     // the cursor's row, 0-based
  int day = 1;                     // the cursor's grid day, 1 to the month's days
  int top = 0;                     // the first row shown
};

ClassMonth ClassMonthOf(const ClassRosterTable& roster, MonthRange range);

// The grid save rule for every row into the roster; returns the journal
// lines of the days that changed.
std::vector<JournalLine> SaveClassMonth(const ClassMonth& month, ClassRosterTable& roster, MonthRange range,
                                        const SchoolCalendarTable& calendar);

}  // namespace rq
