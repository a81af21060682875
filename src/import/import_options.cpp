/*
 * Turns the words of the command line into ImportOptions and holds the text that --help prints.
 * One pass takes the options wherever they stand and gathers the other words; the checks on how
 * they fit together come after it, so they do not depend on the order given. The first word that
 * cannot be taken ends the pass with a reason in error.
 */
#include "import/import_options.h"

namespace rq {

// The options are matched one by one in ParseImportArguments, so a new one has to be added both
// there and here.
const char* const kImportUsage =
    "Usage: rq_import [--apply] [--calendar NAME.CAL] [DATA_FOLDER] ROSTER.csv\n"
    "       rq_import --attendance [--apply] [DATA_FOLDER] CODES.csv\n"
    "\n"
    "Reads a roster (the columns of rq_export's students.csv, in any order:\n"
    "class_file, or class and grade; last_name, first_name, sex, street, city,\n"
    "bus_route, phone, parent_name) or, with --attendance, day codes\n"
    "(class_file, last_name, first_name, date as YYYY-MM-DD, day_code), and\n"
    "says per class what it would add and change and which lines it refuses.\n"
    "The file may be UTF-8 (with or without a byte-order mark) or\n"
    "Windows-1252, with CRLF or LF line ends; a file in another encoding\n"
    "(UTF-16, say) is named and not read.\n"
    "\n"
    "  DATA_FOLDER        the folder of the class files (default: the current one)\n"
    "  --apply            writes the changes: each class once, under its lock,\n"
    "                     with its backup and journal lines\n"
    "  --calendar NAME    creates a class the roster names that does not exist,\n"
    "                     from this master calendar (without it such lines are\n"
    "                     refused)\n"
    "  --attendance       the file holds day codes, set as the weekly update sets them\n"
    "  --help             this text\n"
    "\n"
    "Students are matched within a class by last and first name, in any case.\n"
    "A student the class holds and the file does not is kept: a student leaves\n"
    "a roll by a transfer, never by an import.\n"
    "\n"
    "Exit status: 0 nothing refused; 2 lines refused or classes skipped (named\n"
    "in the output); 1 stopped, the reason on standard error.\n";

bool ParseImportArguments(const std::vector<std::string>& args, ImportOptions& options,
                          std::string& error) {
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--apply") {
      options.apply = true;
    } else if (a == "--attendance") {
      options.attendance = true;
    } else if (a == "--calendar" || a.rfind("--calendar=", 0) == 0) {
      if (a == "--calendar") {
        if (i + 1 >= args.size()) {
          error = "--calendar needs a master calendar";
          return false;
        }
        options.calendar = args[++i];
      } else {
        // Eleven is the length of "--calendar=": --calendar=FALL.CAL leaves FALL.CAL.
        options.calendar = a.substr(11);
      }
      // An empty calendar means further on that none was given, so an empty name is refused here.
      if (options.calendar.empty()) {
        error = "--calendar needs a master calendar";
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else {
      words.push_back(a);
    }
  }
  // Help needs no file, so --help alone passes; an unknown option beside it has already failed in
  // the loop.
  if (options.help) return true;
  if (options.attendance && !options.calendar.empty()) {
    error = "--calendar creates classes from a roster, not from day codes";
    return false;
  }
  if (words.empty()) {
    error = "name the CSV file to read";
    return false;
  }
  if (words.size() > 2) {
    error = "one data folder and one CSV file, not also " + words[2];
    return false;
  }
  // With one word, that word is the file and the folder keeps its default.
  if (words.size() == 2) options.dataFolder = words[0];
  options.file = words.back();
  return true;
}

}  // namespace rq
