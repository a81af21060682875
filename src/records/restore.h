// rq_restore: lists the dated backups of a data folder and puts backed-up
// files back, each crash-safe, under the program's file locks, after the
// current bytes have been backed up and the restore journalled. Only the
// data folder's own backups are read, and only whole copies go back.
#pragma once
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace rq {

struct RestoreOptions {
  bool list = false;
  bool help = false;
  // YYYY-MM-DD or a moment folder's YYYY-MM-DDTHHMMSS; empty: the newest
  // copy of each file.
  std::string day;
  std::vector<std::string> files;  // names as the backup holds them, any case
  std::string dataFolder = ".";
};

// args are the words after the program name; false with a one-line reason.
// The last word names the data folder when it is a folder and more than
// one file (after a date, or after --list: one) was given.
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
// Every copy of one file, newest first, with its time and what it holds.
[[nodiscard]] int ListCopies(const std::string& dataFolder, const std::string& file, std::ostream& out,
               std::ostream& err);

// Where RQ_BACKUP_DIR still holds day folders laid out before each data
// folder had its own there, says so: nothing reads or prunes them.
void SayOldSharedDays(std::ostream& out);

// Puts the files back from the day's folder, or each from its newest copy.
// A class file brings its class calendar with it. A file another copy of
// the program holds is refused with the file-in-use text and the others
// go on; so is a copy that is not whole, naming why.
[[nodiscard]] int RestoreFiles(const RestoreOptions& options, std::ostream& out, std::ostream& err,
                 std::time_t when = std::time(nullptr));

}  // namespace rq
