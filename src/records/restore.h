// rq_restore: lists the dated backups of a data folder and puts backed-up
// files back, each crash-safe, under the program's file locks, after the
// current bytes have been backed up and the restore journalled.
#pragma once
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace rq {

struct RestoreOptions {
  bool list = false;
  bool help = false;
  std::string day;                 // YYYY-MM-DD
  std::vector<std::string> files;  // names as the backup holds them, any case
  std::string dataFolder = ".";
};

// args are the words after the program name; false with a one-line reason.
// The last word names the data folder when it is a folder and more than
// the day and one file were given (or after --list).
[[nodiscard]] bool ParseRestoreArguments(const std::vector<std::string>& args, RestoreOptions& options,
                                         std::string& error);

extern const char* const kRestoreUsage;

// Exit statuses: all done; a command line it cannot take or nothing
// restored; some files restored and some not.
constexpr int kRestoreDone = 0;
constexpr int kRestoreFailed = 1;
constexpr int kRestorePartly = 2;

// Each day folder, oldest first, and the files it holds.
[[nodiscard]] int ListBackups(const std::string& dataFolder, std::ostream& out, std::ostream& err);

// Puts the files back from the day's folder. A class file brings its class
// calendar with it. A file another copy of the program holds is refused
// with the file-in-use text and the others go on.
[[nodiscard]] int RestoreFiles(const RestoreOptions& options, std::ostream& out, std::ostream& err,
                               std::time_t when = std::time(nullptr));

}  // namespace rq
