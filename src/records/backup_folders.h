// Where a data folder's backups stand and which folders there are the
// program's own. The backup folder is .rq-backup in the data folder or,
// with RQ_BACKUP_DIR set, a folder under it named by the identity the data
// folder keeps (.rq-backup-id), so districts sharing one RQ_BACKUP_DIR
// never share a backup, and a data folder moved or reached by another
// path still finds its own. In it stand the day folders (YYYY-MM-DD) and
// moment folders (YYYY-MM-DDTHHMMSS), each marked as the program's when
// it makes it: only marked folders are ever pruned, and only of the data
// file copies in them.
#pragma once
#include <string>
#include <vector>

namespace rq {

constexpr const char* kBackupFolderName = ".rq-backup";
// In the data folder: its identity, one line, a name of letters, digits,
// "_" and "-".
constexpr const char* kBackupIdentityName = ".rq-backup-id";
// In each day or moment folder the program makes: that it made it.
constexpr const char* kBackupFolderMark = ".rq-backup-day";

// The data folder's backup folder as it stands; "" when RQ_BACKUP_DIR is
// set and the data folder has no identity yet (so no backups there).
std::string BackupRoot(const std::string& dataFolder);
// The same, giving the data folder its identity when it has none: 0 or
// an errno value (EINVAL for an identity file that holds no identity).
[[nodiscard]] int MakeBackupRoot(const std::string& dataFolder, std::string& root);

// The day or moment folder name of root, made and marked when it is not
// there (made then says so); a link standing under that name is refused
// (ELOOP). 0 or an errno value.
[[nodiscard]] int MakeOwnFolder(const std::string& root, const std::string& name, bool& made);
// Takes back a folder MakeOwnFolder made whose copy could not be written,
// when nothing but its mark is in it.
void TakeBackOwnFolder(const std::string& root, const std::string& name);

// The day and moment folders of root, oldest first: real folders with a
// date name, links left out.
std::vector<std::string> DayFolders(const std::string& root);

// Removes the folders of root whose day is more than days days before
// today, oldest first; the newest day's folders always stay. Each is
// opened without following a link, relative to root's own handle, and
// removed only when it bears the program's mark, and then only of the
// data file copies in it: a folder holding anything else stays with it.
void PruneBackups(const std::string& root, const std::string& today, int days);

// Removes the temporary files a stop in the middle of a copy left in the
// day folders of root; a copy still being written stays.
void RemoveStaleBackupTemporaries(const std::string& root);

// The day folders standing straight under RQ_BACKUP_DIR, as backups were
// laid out before each data folder had its own there: whose they are
// cannot be told, so nothing reads or prunes them.
std::vector<std::string> SharedDaysLaidOutBefore();

}  // namespace rq
