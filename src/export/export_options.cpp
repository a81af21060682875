/*
 * Turns the words of the command line into an ExportOptions, in one pass from left to right. An
 * option that takes a value uses two helpers in turn: the first recognises its name, the second
 * fetches the value and may step on to the next word. The first bad word ends the parse with a
 * reason in error, and options then keeps what the earlier words had set.
 */
#include "export/export_options.h"

namespace rq {

const char* const kExportUsage =
    "Usage: rq_export [--month MM] [--out FOLDER] [--sqlite FILE] [DATA_FOLDER]\n"
    "       rq_export --chronic [--month MM] [DATA_FOLDER]\n"
    "\n"
    "Writes the district's rosters, attendance and monthly figures as CSV\n"
    "files (students.csv, attendance.csv, monthly.csv, student_year.csv) for\n"
    "a spreadsheet or a script. The data folder is only read, never written.\n"
    "\n"
    "  DATA_FOLDER    the folder of the class files (default: the current one)\n"
    "  --out FOLDER   where the CSV files go (default: DATA_FOLDER/export,\n"
    "                 made when missing)\n"
    "  --month MM     monthly.csv and student_year.csv hold only this month\n"
    "                 (1 to 12); student_year.csv is otherwise the year to date\n"
    "  --sqlite FILE  also writes the same figures into one SQLite database\n"
    "  --bom          each CSV file begins with a UTF-8 byte-order mark, so a\n"
    "                 spreadsheet on Windows reads its accents right (the\n"
    "                 default on Windows); --no-bom leaves it out (the\n"
    "                 default on Linux)\n"
    "  --chronic      prints the students absent on 10% or more of their\n"
    "                 school days, by class, and writes no files\n"
    "  --help         this text\n"
    "\n"
    "Exit status: 0 all written; 1 stopped, the reason on standard error;\n"
    "2 written, but class files were skipped or had no calendar (named on\n"
    "standard error).\n";

namespace {

// Takes one or two digits, so "7" and "07" both give 7, while "0", "13" and "+7" fail. month is
// set only on success.
bool ParseMonth(const std::string& text, int& month) {
  // Two digits at most keep v at 99 or below, so the sum cannot overflow.
  if (text.empty() || text.size() > 2) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > 12) return false;
  month = v;
  return true;
}

}  // namespace

bool ParseExportArguments(const std::vector<std::string>& args, ExportOptions& options,
                          std::string& error) {
  bool haveFolder = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--name value" and "--name=value" alike.
    auto value = [&](const std::string& name, std::string& out) {
      if (a == name) {
        if (i + 1 >= args.size()) {
          error = name + " needs a value";
          return false;
        }
        // Moves the loop on as well, so that the value is not read again as a word of its own; a
        // still names the option.
        out = args[++i];
        return true;
      }
      // Reached only after is(name) has matched, so the "=" is there; what follows may be empty,
      // as in "--out=".
      out = a.substr(name.size() + 1);
      return true;
    };
    // The "=" is part of the match, so "--months" is not taken for --month.
    auto is = [&](const std::string& name) {
      return a == name || a.rfind(name + "=", 0) == 0;
    };
    if (a == "--help" || a == "-h") {
      // The loop goes on, so a bad word after --help still fails.
      options.help = true;
    } else if (is("--month")) {
      std::string text;
      if (!value("--month", text)) return false;
      if (!ParseMonth(text, options.month)) {
        error = "--month takes a month from 1 to 12, not \"" + text + "\"";
        return false;
      }
    } else if (a == "--bom" || a == "--no-bom") {
      options.byteOrderMark = a == "--bom";
    } else if (a == "--chronic") {
      options.chronic = true;
    } else if (is("--sqlite")) {
      if (!value("--sqlite", options.sqlite)) return false;
      if (options.sqlite.empty()) {
        error = "--sqlite needs a file";
        return false;
      }
    } else if (is("--out")) {
      if (!value("--out", options.outFolder)) return false;
      if (options.outFolder.empty()) {
        error = "--out needs a folder";
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" does not come here; it is taken as a folder name.
      error = "unknown option " + a;
      return false;
    } else if (haveFolder) {
      error = "only one data folder, not also " + a;
      return false;
    } else {
      options.dataFolder = a;
      haveFolder = true;
    }
  }
  return true;
}

}  // namespace rq
