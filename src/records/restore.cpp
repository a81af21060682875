#include "records/restore.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "data/class_file.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_names.h"
#include "platform/files/replacing_save.h"
#include "platform/program/printable_text.h"
#include "records/kept_copies.h"
#include "records/backup_names.h"
#include "records/backups.h"
#include "records/record_change.h"

namespace rq {

namespace {

// In the current folder the name stays bare, without "./" in front; RecordChange turns its empty
// folder part back into ".".
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

bool Holds(const std::vector<std::string>& folders, const std::string& folder) {
  return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

// One file to put back and the copy it comes from.
struct Planned {
  KeptCopy copy;
  bool asked = false;  // named on the command line, not brought along
};

// The folder a class's calendar comes from with it: the class's own, or,
// where an erase or restore kept only the class (the calendar unchanged
// since the day began), that day's folder.
std::string CalendarFolderFor(const std::string& classFolder, const std::vector<std::string>& holding) {
  if (Holds(holding, classFolder)) return classFolder;
  const std::string day = classFolder.substr(0, 10);
  return Holds(holding, day) ? day : "";
}

std::string Upper(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return name;
}

// Each file once, however often it was named or brought along.
void Plan(std::vector<Planned>& plan, KeptCopy copy, bool asked) {
  for (const Planned& p : plan)
    if (Upper(p.copy.name) == Upper(copy.name)) return;
  plan.push_back({std::move(copy), asked});
}

// The command that restores the copy in folder, as the clerk would type it.
std::string CommandFor(const std::string& folder, const std::string& name, const std::string& dataFolder) {
  std::string command = "rq_restore " + folder + " " + name;
  if (dataFolder != ".") command += " " + dataFolder;
  return PrintableText(command);
}

// Names the copies of the same day taken after the one restored: after an
// erase the day's own copy is the morning's, and the one kept at the erase
// is what was erased.
void SayLaterCopies(const std::string& root, const KeptCopy& restored, const std::string& dataFolder,
                    std::ostream& out) {
  for (const std::string& folder : FoldersHolding(root, restored.name)) {
    if (folder.compare(0, 10, restored.folder, 0, 10) != 0) continue;
    const bool later = restored.folder.size() == 10 ? folder.size() > 10 : folder > restored.folder;
    if (!later) continue;
    KeptCopy copy;
    copy.folder = folder;
    out << "A later copy of " << PrintableText(restored.name) << " was kept at " << TimeOfCopy(copy)
        << "; to restore it: " << CommandFor(folder, restored.name, dataFolder) << "\n";
  }
}

}  // namespace

int RestoreFiles(const RestoreOptions& options, std::ostream& out, std::ostream& err, std::time_t when) {
  const std::string root = BackupRoot(options.dataFolder);
  const std::vector<std::string> days = DayFolders(root);
  if (days.empty()) {
    const char* shared = std::getenv("RQ_BACKUP_DIR");
    err << "rq_restore: no backups of " << PrintableText(options.dataFolder) << " in "
        << PrintableText(root.empty() && shared ? shared : root) << "\n";
    SayOldSharedDays(err);
    return kRestoreFailed;
  }
  if (!options.day.empty() && !Holds(days, options.day)) {
    err << "rq_restore: no backup of " << options.day << " (" << PrintableText(root + "/" + options.day)
        << ")\n";
    return kRestoreFailed;
  }
  int restored = 0, failed = 0;
  std::vector<Planned> plan;
  for (const std::string& f : options.files) {
    const DataFileKind kind = KindOfDataFileName(f);
    if (kind == DataFileKind::None) {
      err << "rq_restore: " << PrintableText(f)
          << ": not a data file's name (a class file, a calendar or the colour file, without a folder)\n";
      ++failed;
      continue;
    }
    const std::vector<std::string> holding = FoldersHolding(root, f);
    const std::string folder = options.day.empty() ? (holding.empty() ? "" : holding.front()) : options.day;
    if (folder.empty()) {
      err << "rq_restore: " << PrintableText(f) << ": not in the backups\n";
      ++failed;
      continue;
    }
    Plan(plan, ReadKeptCopy(root, folder, f, kind), true);
    // The class calendar belongs with its class, where the backup has it.
    if (kind == DataFileKind::ClassFile) {
      const std::string calendar = ClassCalendarName(f);
      const std::string from = CalendarFolderFor(folder, FoldersHolding(root, calendar));
      if (!from.empty()) Plan(plan, ReadKeptCopy(root, from, calendar, DataFileKind::ClassCalendar), false);
    }
  }
  for (const Planned& p : plan) {
    const KeptCopy& copy = p.copy;
    const std::string shown = PrintableText(copy.name);
    if (copy.error != 0) {
      if (copy.error == ENOENT) {
        err << "rq_restore: " << shown << ": not in the backup of " << copy.folder << "\n";
        if (p.asked && !FoldersHolding(root, copy.name).empty())
          err << "rq_restore: its copies are listed by rq_restore --list " << shown << "\n";
      } else
        err << "rq_restore: " << shown << " in the backup of " << copy.folder << ": " << copy.refusal
            << " - not restored\n";
      ++failed;
      continue;
    }
    const std::string target = ResolveName(InFolder(options.dataFolder, copy.name));
    FileLock lock;
    if (lock.lock(target) == FileLock::Result::InUse) {
      err << "rq_restore: " << shown << ": File in use by another user - try again later\n";
      ++failed;
      continue;
    }
    Change change{procedure_name::Restore, target,
                  {WholeFileLine(std::string(kBackupFolderName) + "/" + copy.folder + "/" + copy.name,
                                 copy.name)},
                  true};
    int e = RecordChange(change, when);
    if (e == 0) {
      e = ReplaceFile(target, copy.bytes);
      if (e != 0) RecordNotLanded(change, NotLandedReason(e));
    }
    if (e != 0) {
      err << "rq_restore: " << shown << ": Error writing file - nothing changed (" << std::strerror(e) << ")\n";
      ++failed;
      continue;
    }
    out << "Restored " << shown << " from " << copy.folder << "\n";
    if (p.asked) SayLaterCopies(root, copy, options.dataFolder, out);
    ++restored;
  }
  if (failed == 0) return kRestoreDone;
  return restored ? kRestorePartly : kRestoreFailed;
}

}  // namespace rq
