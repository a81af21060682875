// The command line of rq_export.
#pragma once
#include <string>
#include <vector>

#include "calendar/dates.h"
#include "platform/program/console_text.h"

namespace rq {

struct ExportOptions {
  std::string dataFolder = ".";
  std::string outFolder;  // empty: the data folder's export/ subfolder
  int month = 0;          // 1 to 12; 0 for every month of each calendar
  bool chronic = false;   // print the chronically absent, write no files
  std::string sqlite;     // also write this SQLite database
  DayNumber today = 0;    // where the year to date ends (the system date)
  bool help = false;
  // The CSV files begin with a UTF-8 byte-order mark (--bom, --no-bom).
  bool byteOrderMark = kMarkUtf8Files;
};

// args are the words after the program name. Returns false with a one-line
// reason for a command line it cannot take.
[[nodiscard]] bool ParseExportArguments(const std::vector<std::string>& args, ExportOptions& options,
                                        std::string& error);

// What --help prints.
extern const char* const kExportUsage;

}  // namespace rq
