// Crash-safe replacement of data files: every write goes to a temporary
// file beside the target, is flushed and renamed over it when complete.
#pragma once
#include <string>

namespace rq {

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
FileWriter& CurrentFileWriter();
void SetFileWriter(FileWriter* writer);  // nullptr restores the real one

// Atomic replacement through the current writer, under ResolveName/NewFileName:
// an existing file keeps its name as found on disk, a new one is upper case.
// A read-only file is left alone (EACCES), as opening it for writing would be.
// A name that is a link saves into the file it names (the temporary file
// beside that file), and the link stays.
int ReplaceFile(const std::string& path, const std::string& bytes);

// The temporary-file prefix; files starting with it are never data files.
constexpr const char* kTempPrefix = ".rq-tmp-";
// Removes the temporary files in dir whose writing process is gone (left
// by a crash or a kill); those of a running process stay.
void RemoveStaleTemporaries(const std::string& dir = ".");

}  // namespace rq
