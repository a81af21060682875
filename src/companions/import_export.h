// Import Roster, Import Attendance and Export under Utilities: the menu's
// way to rq_import and rq_export, running the very same runs, so the
// outcome and every refusal are the companions' own.
#pragma once
#include <string>
#include <vector>

#include "calendar/dates.h"

namespace rq {

enum class ImportKind { Roster, Attendance };

void ImportFromMenu(ImportKind kind);
// The year to date of student_year.csv ends today.
void ExportFromMenu(DayNumber today);

// The lines a run wrote, one per line of its text, at most width wide
// (a longer one goes on in the next, indented).
std::vector<std::string> TextLines(const std::string& text, size_t width);

// Where Export offers to write: a folder beside the data folder, named for
// it ("/home/office/RQ_26" gives "/home/office/RQ_26_EXPORT"), so the files
// are found next to it and never listed among its own.
std::string DefaultExportFolder(const std::string& dataFolder);

}  // namespace rq
