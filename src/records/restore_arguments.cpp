/*
 * Sorts the command line's words by position: the first one picks help, listing or restoring, and
 * the rest become date, files and data folder. A false return leaves its reason in error. Options
 * may be partly filled by then, so they are fit for use only after true.
 */
#include <cstddef>

#include "platform/files/file_system.h"
#include "platform/program/printable_text.h"
#include "records/backup_names.h"
#include "records/backups.h"
#include "records/restore.h"

namespace rq {

const char* const kRestoreUsage =
    "Usage: rq_restore --list [FILE] [DATA_FOLDER]\n"
    "       rq_restore [DATE] FILE... [DATA_FOLDER]\n"
    "Lists the dated backups of the data folder (the current folder unless\n"
    "named), or every copy of FILE, newest first; or puts FILE back as it\n"
    "stood in its newest copy, or in the backup of DATE (YYYY-MM-DD, or a\n"
    "YYYY-MM-DDTHHMMSS folder that --list shows).\n"
    "A class file comes back with its class calendar. The bytes each file has\n"
    "now are backed up first, so a restore can be undone the same way.\n";

namespace {

bool IsDataFileName(const std::string& word) { return KindOfDataFileName(word) != DataFileKind::None; }

bool IsDay(const std::string& word) {
  long day = 0;
  return DayNumberOf(word, day);
}

}  // namespace

bool ParseRestoreArguments(const std::vector<std::string>& args, RestoreOptions& options,
                           std::string& error) {
  options = RestoreOptions{};
  if (args.empty()) {
    error = "name the FILEs to restore (and a DATE), or --list";
    return false;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    options.help = true;
    return true;
  }
  if (args[0] == "--list") {
    options.list = true;
    // The count includes --list itself, so 3 is --list, a file and a folder.
    if (args.size() > 3) {
      error = "--list takes one FILE and one DATA_FOLDER at most";
      return false;
    }
    if (args.size() == 3 && !IsDataFileName(args[1])) {
      error = "not a data file's name: " + PrintableText(args[1]);
      return false;
    }
    // One word is the file when it is a data file's name, else the folder.
    if (args.size() == 3 || (args.size() == 2 && IsDataFileName(args[1]))) options.files = {args[1]};
    // A lone word that is no data file's name is taken as the folder without a look at the disk;
    // --list alone keeps ".".
    if (args.size() == 3 || (args.size() == 2 && !IsDataFileName(args[1]))) options.dataFolder = args.back();
    return true;
  }
  size_t first = 0;
  if (IsDay(args[0])) {
    options.day = args[0];
    first = 1;
  } else if (!IsDataFileName(args[0])) {
    error = "not a backup date (YYYY-MM-DD) nor a data file's name: " + PrintableText(args[0]);
    return false;
  }
  // Words after the first are not checked as names here; RestoreFiles refuses a wrong one and goes
  // on with the others.
  options.files.assign(args.begin() + static_cast<std::ptrdiff_t>(first), args.end());
  // A lone word stays a file even if a folder bears that name. After a date, words A and B give
  // file A and, if B is a folder, data folder B.
  if (options.files.size() > 1 && IsFolder(options.files.back())) {
    options.dataFolder = options.files.back();
    options.files.pop_back();
  }
  // Reached only by a date standing alone, so the message always has a day to show.
  if (options.files.empty()) {
    error = "name the FILEs to restore from " + options.day;
    return false;
  }
  return true;
}

}  // namespace rq
