#include "records/backup_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_handle.h"
#include "platform/files/kept_files.h"
#include "platform/files/unique_fd.h"
#include "records/backup_names.h"
#include "records/backups.h"

namespace rq {

namespace {

const char* SharedBackupFolder() {
  const char* named = std::getenv("RQ_BACKUP_DIR");
  return named && *named ? named : nullptr;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return (folder.empty() ? std::string(".") : folder) + "/" + name;
}

bool IsIdentityCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The identity a file holds: one line of identity characters, no more
// than 64; false for anything else.
bool IdentityOf(std::string text, std::string& identity) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty() || text.size() > 64) return false;
  if (!std::all_of(text.begin(), text.end(), IsIdentityCharacter)) return false;
  identity = text;
  return true;
}

// The data folder's own name, for a person looking under RQ_BACKUP_DIR,
// and random digits, so two folders of one name are still two.
std::string NewIdentity(const std::string& dataFolder) {
  std::string real, name;
  if (RealPathOf(dataFolder.empty() ? "." : dataFolder, real) == 0)
    for (char c : BaseName(real))
      if (IsIdentityCharacter(c) && name.size() < 16) name += c;
  std::random_device device;
  std::mt19937_64 rng((static_cast<uint64_t>(device()) << 32) ^ device());
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(rng()));
  return (name.empty() ? std::string() : name + "-") + digits;
}

// 0 with the identity, ENOENT when there is none, EINVAL when the file
// holds no identity.
int ReadIdentity(const std::string& dataFolder, std::string& identity) {
  std::string text;
  const std::string path = InFolder(dataFolder, kBackupIdentityName);
  if (!ReadWholeFile(path, text, 256)) return NameFactsOf(path).error == ENOENT ? ENOENT : EINVAL;
  return IdentityOf(text, identity) ? 0 : EINVAL;
}

bool BearsMark(const FolderHandle& folder) {
  const FileFacts mark = folder.factsOf(kBackupFolderMark);
  return mark.error == 0 && mark.ordinary && !mark.link;
}

// What the prune may remove from a marked folder: the copies of data
// files, under the names the program gives them.
bool IsOwnCopyName(const std::string& name) { return KindOfDataFileName(name) != DataFileKind::None; }

// Empties one marked folder of its copies and removes it when nothing
// else is left in it.
void PruneFolder(const FolderHandle& root, const std::string& name) {
  {
    FolderHandle day;
    if (day.openIn(root, name) != 0 || !BearsMark(day)) return;
    bool others = false;
    for (const std::string& n : day.names()) {
      if (n == kBackupFolderMark) continue;
      const FileFacts f = day.factsOf(n);
      // A link or a folder under a copy's name is no copy of ours.
      if (IsOwnCopyName(n) && f.error == 0 && f.ordinary && !f.link && day.remove(n) == 0) continue;
      others = true;
    }
    if (others || day.remove(kBackupFolderMark) != 0) return;
  }
  (void)root.removeFolder(name);
}

}  // namespace

std::string BackupRoot(const std::string& dataFolder) {
  const char* shared = SharedBackupFolder();
  if (!shared) return InFolder(dataFolder, kBackupFolderName);
  std::string identity;
  if (ReadIdentity(dataFolder, identity) != 0) return "";
  return std::string(shared) + "/" + identity;
}

int MakeBackupRoot(const std::string& dataFolder, std::string& root) {
  const char* shared = SharedBackupFolder();
  if (!shared) {
    root = InFolder(dataFolder, kBackupFolderName);
    return 0;
  }
  std::string identity;
  int e = ReadIdentity(dataFolder, identity);
  if (e == ENOENT) {
    // Written whole or not at all; of two copies making it at once the
    // first one's stands, and both read it back.
    e = WriteNewFile(InFolder(dataFolder, kBackupIdentityName), NewIdentity(dataFolder) + "\r\n");
    if (e == 0 || e == EEXIST) e = ReadIdentity(dataFolder, identity);
  }
  if (e != 0) return e;
  root = std::string(shared) + "/" + identity;
  return 0;
}

int MakeOwnFolder(const std::string& root, const std::string& name, bool& made) {
  made = false;
  const std::string path = root + "/" + name;
  FileFacts facts = NameFactsOf(path);
  if (facts.error == 0) return facts.link ? ELOOP : facts.folder ? 0 : ENOTDIR;
  if (int e = MakeFolders(root)) return e;
  if (int e = MakeFolder(path)) return e == EEXIST ? MakeOwnFolder(root, name, made) : e;
  // Marked through the folder just made, never through a link put there
  // since.
  FolderHandle folder;
  UniqueFd mark;
  int e = folder.open(path);
  if (e == 0) e = folder.createFile(kBackupFolderMark, 0644, false, mark);
  if (e == EEXIST) e = 0;
  if (e == 0) e = mark.close();
  if (e != 0) {
    (void)RemoveEmptyFolder(path);
    return e;
  }
  made = true;
  return 0;
}

void TakeBackOwnFolder(const std::string& root, const std::string& name) {
  {
    FolderHandle folder;
    if (folder.open(root + "/" + name) != 0) return;
    const std::vector<std::string> names = folder.names();
    if (names != std::vector<std::string>{kBackupFolderMark} || folder.remove(kBackupFolderMark) != 0) return;
  }
  (void)RemoveEmptyFolder(root + "/" + name);
}

std::vector<std::string> DayFolders(const std::string& root) {
  std::vector<std::string> days;
  if (root.empty()) return days;
  for (const std::string& name : SubfolderNames(root)) {
    long day = 0;
    if (DayNumberOf(name, day) && !NameFactsOf(root + "/" + name).link) days.push_back(name);
  }
  // The names sort as their dates do.
  std::sort(days.begin(), days.end());
  return days;
}

void PruneBackups(const std::string& root, const std::string& today, int days) {
  long now = 0;
  if (root.empty() || !DayNumberOf(today, now)) return;
  // The backup folder itself is the office's to place (a link to another
  // disk, say); nothing below it is followed.
  std::string real;
  FolderHandle held;
  if (RealPathOf(root, real) != 0 || held.open(real) != 0) return;
  std::vector<std::string> folders;
  for (const std::string& name : held.names()) {
    long day = 0;
    if (DayNumberOf(name, day)) folders.push_back(name);
  }
  std::sort(folders.begin(), folders.end());
  if (folders.empty()) return;
  long newest = 0;
  DayNumberOf(folders.back(), newest);
  for (const std::string& name : folders) {
    long day = 0;
    DayNumberOf(name, day);
    if (day != newest && now - day > days) PruneFolder(held, name);
  }
}

void RemoveStaleBackupTemporaries(const std::string& root) {
  for (const std::string& day : DayFolders(root)) RemoveStaleTemporaries(root + "/" + day);
}

std::vector<std::string> SharedDaysLaidOutBefore() {
  const char* shared = SharedBackupFolder();
  return shared ? DayFolders(shared) : std::vector<std::string>{};
}

}  // namespace rq
