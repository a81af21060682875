// Folders: the working folder, listings, the masked search and free space.
// Each failure has one answer: a working folder that was removed is
// "path not found" wherever the program must have one.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rq {

// The working folder's absolute path; nothing when it has none any more
// (it was removed).
std::optional<std::string> CurrentDirectory();

// True when the path names the same file from any working folder: from the
// root on Linux; on Windows from a drive's root or a share (C:\X, \\server\X).
bool IsAbsolutePath(const std::string& path);

// The working folder where one is needed: a folder that is gone stops the
// program with run-time error 3.
std::string WorkingDirectory();

// Changes the working folder; false with errno set when it cannot.
[[nodiscard]] bool ChangeDirectory(const std::string& dir);

// Changes back to a folder the program was in; a failure stops the program
// (3 for a folder that is gone, otherwise the cause's number).
void ReturnToDirectory(const std::string& dir);

// One shown entry of a listing.
struct FolderEntry {
  std::string name;
  long long size = 0;  // files only
  time_t time = 0;     // last modification
};

// Subfolders (never hidden ones) and the ordinary files that match the
// mask, each in the order the directory returns them. Only the entries
// listed are asked for their size and time: the directory's own type
// answers for the rest.
struct FolderListing {
  std::vector<FolderEntry> folders;
  std::vector<FolderEntry> files;
};
FolderListing ListFolder(const std::string& mask, const std::string& dir = ".");

// Ordinary files (not hidden, not directories) of dir that match the mask,
// in the order the directory returns them.
std::vector<std::string> FindFiles(const std::string& mask, const std::string& dir = ".");

// The same files, each handed to visit as the walk meets it, until visit
// returns false: a caller that keeps its own short form of the names, or
// wants only the first, holds no list of them all.
void ForEachFile(const std::string& mask, const std::string& dir,
                 const std::function<bool(const std::string& name)>& visit);

// Free bytes on the file system holding path; 0 when it cannot be asked.
uint64_t FreeSpace(const std::string& path);

}  // namespace rq
