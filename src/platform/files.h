// The file rules of the program, in one place: names created in upper case,
// every lookup, existence test and mask case-insensitive, directory searches
// in the order the directory returns its entries, and every data file
// replaced atomically (temporary file beside it, flushed, renamed over).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rq {

// True when the name matches a PC-style mask such as "*.g*", "*.GR1",
// "*.CAL" or "*." + code; case-insensitive; "*" and "?" in name and
// extension parts separately.
bool maskMatches(const std::string& mask, const std::string& fileName);

// Ordinary files (not hidden, not directories) of dir that match the mask,
// in the order the directory returns them.
std::vector<std::string> findFiles(const std::string& mask, const std::string& dir = ".");

// The path under which a name exists on disk, found case-insensitively in
// its directory; the name itself when no such file exists.
std::string resolveName(const std::string& path);

// The name a new file is created under: its last component upper-cased.
std::string newFileName(const std::string& path);

// The existence test of the pickers: the name is not empty, the file exists
// as an ordinary file and may be opened for reading and writing (decided
// from its mode bits, since a program run as root could open it anyway).
bool fileExists(const std::string& name);

// Reads a whole file. Returns false when it cannot be opened; a read error
// after opening is a run-time error 100.
bool readWholeFile(const std::string& path, std::string& out);

// The existence test and the read in one: false (and nothing read) when the
// file does not pass fileExists; otherwise its whole contents. A file that
// passes the test but cannot be read is a run-time error with its number.
// One open and an fstat instead of a path lookup for each: every report
// reads two files of every class.
bool readExistingFile(const std::string& name, std::string& out);

// The layer every data file write goes through. Tests may swap in a failing
// one to show that a failed write leaves the old file whole.
struct FileWriter {
  virtual ~FileWriter() = default;
  // Writes bytes to a temporary file in the target's folder, flushes it,
  // renames it over the target and flushes the folder. Returns 0 on success
  // or an errno value; on failure the old file is untouched and no
  // temporary file is left.
  virtual int replaceFile(const std::string& path, const std::string& bytes);
};
FileWriter& fileWriter();
void setFileWriter(FileWriter* writer);  // nullptr restores the real one

// Atomic replacement through the current writer, under resolveName/newFileName:
// an existing file keeps its name as found on disk, a new one is upper case.
// A read-only file is left alone (EACCES), as opening it for writing would be.
int replaceFile(const std::string& path, const std::string& bytes);

// The temporary-file prefix; files starting with it are never data files.
constexpr const char* kTempPrefix = ".rq-tmp-";
// Removes stale temporary files left by a crash in dir.
void removeStaleTemporaries(const std::string& dir = ".");

// Final path component and the folder part ("" for a bare name).
std::string baseName(const std::string& path);
std::string dirName(const std::string& path);

std::string toUpper(std::string s);

// Free bytes on the file system holding path; 0 when it cannot be asked.
uint64_t freeSpace(const std::string& path);

}  // namespace rq
