// One class counted for one month: reads the class and its class
// calendar and counts; the reports print or add what it returns.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "reports/class_count.h"

namespace rq {

// monthText is "01" to "12". Nothing when the class could not be counted:
// its file is missing or incomplete, and the readers or " Corrupt File -
// Aborting Process " have said so. A class without its calendar is counted
// as one without school days in the month. The class and its calendar are
// left in ClassRoster and SchoolCalendar.
std::optional<ClassCount> TallyClassMonth(const std::string& classFileName,
                                          const std::string& monthText);

// Adds the files TallyClassMonth reads for these classes, in the order it
// reads them: each class file, then its class calendar.
void AddFilesInReadingOrder(const std::vector<std::string>& classFiles,
                            std::vector<std::string>& paths);

}  // namespace rq
