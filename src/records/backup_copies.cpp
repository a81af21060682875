#include "records/backup_copies.h"

#include <map>

#include "platform/files/file_names.h"
#include "platform/files/folders.h"
#include "records/backup_names.h"
#include "records/backup_folders.h"
#include "records/kept_copies.h"

namespace rq {

namespace {

// The files a restore puts back: class files, class calendars and master
// calendars, by the same rule rq_restore takes a name by.
bool IsRestorableName(const std::string& name) {
  const DataFileKind kind = KindOfDataFileName(name);
  return kind == DataFileKind::ClassFile || kind == DataFileKind::ClassCalendar ||
         kind == DataFileKind::MasterCalendar;
}

}  // namespace

std::vector<std::string> BackedUpNames(const std::string& dataFolder) {
  const std::string root = BackupRoot(dataFolder);
  std::map<std::string, std::string> byUpper;  // the newest spelling wins
  for (const std::string& day : DayFolders(root))
    for (const std::string& f : FindFiles("*.*", root + "/" + day))
      if (IsRestorableName(f)) byUpper[ToUpper(f)] = f;
  std::vector<std::string> names;
  for (const auto& [upper, name] : byUpper) names.push_back(name);
  return names;
}

// The same copies, in the same order and read by the same checks, as
// rq_restore lists and restores.
std::vector<BackupCopy> CopiesOf(const std::string& dataFolder, const std::string& name) {
  const std::string root = BackupRoot(dataFolder);
  const DataFileKind kind = KindOfDataFileName(name);
  std::vector<BackupCopy> copies;
  for (const std::string& folder : FoldersHolding(root, name)) {
    BackupCopy copy{folder, -1};
    if (kind == DataFileKind::ClassFile) {
      const KeptCopy kept = ReadKeptCopy(root, folder, name, kind);
      if (kept.error == 0 && kept.refusal.empty()) copy.students = StudentsIn(kept.bytes);
    }
    copies.push_back(copy);
  }
  return copies;
}

std::string CopyTimeText(const std::string& folder) {
  if (folder.size() != 17 || folder[10] != 'T') return folder;
  return folder.substr(0, 10) + " " + folder.substr(11, 2) + ":" + folder.substr(13, 2) + ":" +
         folder.substr(15, 2);
}

}  // namespace rq
