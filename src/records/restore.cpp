#include "records/restore.h"

#include <algorithm>
#include <cstring>

#include "data/class_file.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_system.h"
#include "platform/files/folders.h"
#include "records/backups.h"
#include "records/record_change.h"

namespace rq {

const char* const kRestoreUsage =
    "Usage: rq_restore --list [DATA_FOLDER]\n"
    "       rq_restore DATE FILE... [DATA_FOLDER]\n"
    "Lists the dated backups of the data folder (the current folder unless\n"
    "named), or puts FILE back as it stood in the backup of DATE (YYYY-MM-DD,\n"
    "or a YYYY-MM-DDTHHMMSS folder that --list shows).\n"
    "A class file comes back with its class calendar. The bytes each file has\n"
    "now are backed up first, so a restore can be undone the same way.\n";

namespace {

// A class file's extension begins with G (SMITH.GR1, JONES.GK).
bool IsClassFileName(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot != std::string::npos && dot + 1 < name.size() && (name[dot + 1] == 'G' || name[dot + 1] == 'g');
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

}  // namespace

bool ParseRestoreArguments(const std::vector<std::string>& args, RestoreOptions& options,
                           std::string& error) {
  options = RestoreOptions{};
  if (args.empty()) {
    error = "name a DATE and the FILEs to restore, or --list";
    return false;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    options.help = true;
    return true;
  }
  if (args[0] == "--list") {
    options.list = true;
    if (args.size() > 2) {
      error = "--list takes one DATA_FOLDER at most";
      return false;
    }
    if (args.size() == 2) options.dataFolder = args[1];
    return true;
  }
  long day = 0;
  if (!DayNumberOf(args[0], day)) {
    error = "not a backup date (YYYY-MM-DD): " + args[0];
    return false;
  }
  options.day = args[0];
  options.files.assign(args.begin() + 1, args.end());
  if (options.files.size() > 1 && IsFolder(options.files.back())) {
    options.dataFolder = options.files.back();
    options.files.pop_back();
  }
  if (options.files.empty()) {
    error = "name the FILEs to restore from " + options.day;
    return false;
  }
  return true;
}

int ListBackups(const std::string& dataFolder, std::ostream& out, std::ostream& err) {
  const std::string root = BackupRoot(dataFolder);
  std::vector<std::string> days = DayFolders(root);
  if (days.empty()) {
    err << "rq_restore: no backups in " << root << "\n";
    return kRestoreFailed;
  }
  for (const std::string& day : days) {
    std::vector<std::string> files = FindFiles("*.*", root + "/" + day);
    std::sort(files.begin(), files.end());
    out << day << ":";
    for (const std::string& f : files) out << " " << f;
    out << "\n";
  }
  return kRestoreDone;
}

int RestoreFiles(const RestoreOptions& options, std::ostream& out, std::ostream& err, std::time_t when) {
  const std::string dayFolder = BackupRoot(options.dataFolder) + "/" + options.day;
  if (!IsFolder(dayFolder)) {
    err << "rq_restore: no backup of " << options.day << " (" << dayFolder << ")\n";
    return kRestoreFailed;
  }
  std::vector<std::string> names;
  for (const std::string& f : options.files) {
    const std::string name = BaseName(ResolveName(dayFolder + "/" + f));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    // The class calendar belongs with its class, where the backup has it.
    if (IsClassFileName(name)) {
      const std::string calendar = BaseName(ResolveName(dayFolder + "/" + ClassCalendarName(name)));
      if (FileExists(dayFolder + "/" + calendar) &&
          std::find(names.begin(), names.end(), calendar) == names.end())
        names.push_back(calendar);
    }
  }
  int restored = 0, failed = 0;
  for (const std::string& name : names) {
    const std::string source = dayFolder + "/" + name;
    std::string bytes;
    if (!FileExists(source) || !ReadWholeFile(source, bytes, size_t{1} << 28)) {
      err << "rq_restore: " << name << ": not in the backup of " << options.day << "\n";
      ++failed;
      continue;
    }
    const std::string target = ResolveName(InFolder(options.dataFolder, name));
    FileLock lock;
    if (lock.lock(target) == FileLock::Result::InUse) {
      err << "rq_restore: " << name << ": File in use by another user - try again later\n";
      ++failed;
      continue;
    }
    Change change{procedure_name::Restore, target,
                  {WholeFileLine(std::string(kBackupFolderName) + "/" + options.day + "/" + name, name)},
                  true};
    int e = RecordChange(change, when);
    if (e == 0) e = ReplaceFile(target, bytes);
    if (e != 0) {
      err << "rq_restore: " << name << ": Error writing file - nothing changed (" << std::strerror(e) << ")\n";
      ++failed;
      continue;
    }
    out << "Restored " << name << " from " << options.day << "\n";
    ++restored;
  }
  if (failed == 0) return kRestoreDone;
  return restored ? kRestorePartly : kRestoreFailed;
}

}  // namespace rq
