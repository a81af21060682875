// The dated backups the program keeps of its data files: before a file's
// first change of a day, its bytes go into that day's folder of the data
// folder's backup folder (see backup_folders.h). The first copy of the day
// stays; later changes that day add nothing.
#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/save_queue.h"
#include "records/backup_folders.h"

namespace rq {

constexpr int kDefaultBackupDays = 60;

// How many days a day folder is kept: RQ_BACKUP_DAYS where it is a whole
// number of at least 1, otherwise 60.
int BackupDays();

// The local date as a day folder's name, "YYYY-MM-DD".
std::string DayFolderName(std::time_t when);
// The folder of the bytes an erase or a restore takes away after the day's
// first copy was made: the day and the time, "YYYY-MM-DDTHHMMSS".
std::string MomentFolderName(std::time_t when);
// The day number of a day folder's name, or of a moment folder's
// (days since 1970-01-01); false for a name that is neither.
bool DayNumberOf(const std::string& dayFolder, long& day);

// Copies the file's bytes into the folder day of root under its own name,
// crash-safe, unless the folder holds that name already. Returns 0 when a
// copy is on disk (or there is no file to copy), else an errno value; a
// folder made for a copy that could not be written is taken back. With a
// queue the copy goes to it (see WriteNewFile).
[[nodiscard]] int BackUpFile(const std::string& path, const std::string& root, const std::string& day,
                             SaveQueue* queue = nullptr);

// For a change that takes the whole file away (an erase, a restore): when
// the day's folder already holds an earlier copy and the file has changed
// since, its bytes now go into the moment's folder under root as well, so
// the day's work is not lost with it. 0 or an errno value.
[[nodiscard]] int KeepCurrentBytes(const std::string& path, const std::string& root, std::time_t when);

}  // namespace rq
