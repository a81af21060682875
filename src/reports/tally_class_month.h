// One class counted for one month: reads the class and its class
// calendar and counts; the reports print or add what it returns.
#pragma once
#include <optional>
#include <string>

#include "reports/class_count.h"

namespace rq {

// The tables one class is read into to be counted. A report reads all its
// classes into one, so a class costs no more than its files' bytes.
struct ClassTables {
  ClassRosterTable roster;
  SchoolCalendarTable calendar;
};

// Reads the class and its class calendar into tables and counts the month
// (monthText "01" to "12"); the count changes neither table. Nothing when
// the class could not be counted: its file is missing or incomplete, and
// the readers or " Corrupt File - Aborting Process " have said so. A class
// without its calendar is counted as one without school days in the month.
std::optional<ClassCount> TallyClassMonth(const std::string& classFileName,
                                          const std::string& monthText, ClassTables& tables);

// What the screen shows once a class is read and its count begins: the
// cleared screen and the " Calculating Report for " box.
void ShowCalculating(const std::string& classFileName);

}  // namespace rq
