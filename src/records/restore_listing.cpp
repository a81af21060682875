#include <algorithm>
#include <cstdlib>

#include "platform/files/folder_handle.h"
#include "platform/program/printable_text.h"
#include "records/kept_copies.h"
#include "records/backup_names.h"
#include "records/backups.h"
#include "records/restore.h"

namespace rq {

namespace {

// Where the data folder's backups would be, for a message.
std::string ShownRoot(const std::string& root) {
  if (!root.empty()) return PrintableText(root);
  const char* shared = std::getenv("RQ_BACKUP_DIR");
  return PrintableText(shared ? shared : "");
}

}  // namespace

// Day folders straight under RQ_BACKUP_DIR are from before each data
// folder had its own there; they stay where they are, and the clerk is
// told where.
void SayOldSharedDays(std::ostream& out) {
  const std::vector<std::string> old = SharedDaysLaidOutBefore();
  if (old.empty()) return;
  const char* shared = std::getenv("RQ_BACKUP_DIR");
  out << "Backups made before each data folder had its own under " << PrintableText(shared ? shared : "")
      << " (" << old.front() << " to " << old.back()
      << ") stay there as they were; they may be any data folder's, so copy a file from them by hand.\n";
}

namespace {

// The copies in one folder: the data files' names, the mark and any
// temporary left out.
std::vector<std::string> CopiesIn(const std::string& root, const std::string& folder) {
  std::vector<std::string> names;
  FolderHandle top, held;
  std::string real;
  if (RealPathOf(root, real) != 0 || top.open(real) != 0 || held.openIn(top, folder) != 0) return names;
  for (const std::string& n : held.names())
    if (KindOfDataFileName(n) != DataFileKind::None) names.push_back(n);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int ListBackups(const std::string& dataFolder, std::ostream& out, std::ostream& err) {
  const std::string root = BackupRoot(dataFolder);
  std::vector<std::string> days = DayFolders(root);
  if (days.empty()) {
    err << "rq_restore: no backups in " << ShownRoot(root) << "\n";
    SayOldSharedDays(out);
    return kRestoreFailed;
  }
  for (const std::string& day : days) {
    out << day << ":";
    for (const std::string& f : CopiesIn(root, day)) out << " " << PrintableText(f);
    out << "\n";
  }
  SayOldSharedDays(out);
  return kRestoreDone;
}

int ListCopies(const std::string& dataFolder, const std::string& file, std::ostream& out,
               std::ostream& err) {
  const DataFileKind kind = KindOfDataFileName(file);
  const std::string root = BackupRoot(dataFolder);
  const std::vector<std::string> folders = FoldersHolding(root, file);
  if (folders.empty()) {
    err << "rq_restore: no copy of " << PrintableText(file) << " in " << ShownRoot(root) << "\n";
    return kRestoreFailed;
  }
  // The first column is what rq_restore takes as DATE.
  out << "Copies of " << PrintableText(file) << ", newest first:\n";
  for (const std::string& folder : folders) {
    const KeptCopy copy = ReadKeptCopy(root, folder, file, kind);
    std::string what;
    if (!copy.refusal.empty())
      what = copy.refusal;
    else if (kind == DataFileKind::ClassFile)
      what = std::to_string(StudentsIn(copy.bytes)) + " students";
    else
      what = kind == DataFileKind::Colours ? "colour file" : "calendar";
    if (folder.size() == 10) what += ", as the day began";
    out << folder << std::string(19 - folder.size(), ' ') << TimeOfCopy(copy) << "  " << what << "\n";
  }
  return kRestoreDone;
}

}  // namespace rq
