/*
 * Puts copies before journal lines: RecordChange stops at the first step that returns nonzero, so
 * lines are appended only once the copy steps have returned 0. RecordNotLanded takes the same
 * Change afterwards, so its line goes to the same data folder's journal. RecordChangeOrSay wraps
 * RecordChange for callers that need the failure shown on screen.
 */
#include "records/record_change.h"

#include <cstring>

#include "platform/files/file_names.h"
#include "platform/files/replacing_save.h"
#include "records/backups.h"
#include "ui/draw.h"

namespace rq {

int RecordChange(const Change& change, std::time_t when) {
  const std::string folder = DirName(change.path);
  // A path without a folder part means the current folder.
  const std::string dataFolder = folder.empty() ? "." : folder;
  std::string root;
  if (int e = MakeBackupRoot(dataFolder, root)) return e;
  if (!change.newFile)
    if (int e = BackUpFile(change.path, root, DayFolderName(when), change.queue)) return e;
  if (change.takesWholeFile)
    if (int e = KeepCurrentBytes(change.path, root, when)) return e;
  return AppendJournal(dataFolder, StampAt(when), change.procedure, BaseName(change.path), change.lines,
                       change.queue);
}

void RecordNotLanded(const Change& change, const std::string& reason) {
  // Stamped with the present time, not the change's when, as the failure comes later.
  const std::string folder = DirName(change.path);
  (void)AppendJournal(folder.empty() ? "." : folder, StampNow(), change.procedure, BaseName(change.path),
                      {JournalLine{"", "", "did not land", "", "", reason}}, change.queue);
}

std::string NotLandedReason(int error) {
  return error == kChangedOnDisk ? "file changed by another user" : std::strerror(error);
}

bool RecordChangeOrSay(const Change& change, std::time_t when) {
  if (RecordChange(change, when) == 0) return true;
  MessageCentred(" Error writing file - nothing changed ");
  return false;
}

JournalLine WholeFileLine(const std::string& oldName, const std::string& newName) {
  return JournalLine{"", "", "file", "", oldName, newName};
}

}  // namespace rq
