// How the installer writes: every file goes first to a temporary file in
// its target folder, is flushed, and replaces the old file by a rename only
// once every file of the install is complete, so a failed install leaves
// the old installation whole. Every error throws InstallFailure.
#pragma once
#include <string>
#include <vector>

#include "platform/files/file_stamp.h"
#include "platform/files/folder_handle.h"
#include "platform/files/unique_fd.h"

namespace rq {

constexpr size_t kCopyBlockBytes = 10000;

// A file of the distribution disk, open for reading.
struct SourceFile {
  std::string path;
  UniqueFd file;
  FileStamp stamp;
  unsigned mode = 0;  // permission bits
};
// Opens a source in the current folder, its name found in any case.
SourceFile OpenSource(const std::string& name);

// A folder written into by name: the names are looked up in the open
// folder itself, so a folder swapped for a link after it was checked
// still receives nothing.
struct InstallFolder {
  std::string path;
  FolderHandle dir;
};
InstallFolder OpenInstallFolder(const std::string& path);

// The files of one install, written beside their targets and renamed
// over them at commit(). What is not committed is removed.
class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles();

  // Copies the source in blocks of 10000 bytes; the file gets the
  // source's permission bits, so the installed program keeps its run bit.
  void copy(SourceFile& source, const InstallFolder& folder, const std::string& name);
  // Writes the bytes; mode as for a new file (under the umask) unless
  // exact, as for the launcher that must be executable.
  void write(const std::string& bytes, const InstallFolder& folder, const std::string& name,
             unsigned mode, bool exact);
  // Renames every file over its target and flushes the folders.
  void commit();

 private:
  struct Staged {
    const FolderHandle* dir;
    std::string temporary, name, path;
    // The writer's lock on the temporary file until it is renamed or
    // removed, so the main program's cleanup at Quit leaves it alone.
    UniqueFd mark;
  };
  [[nodiscard]] int create(const InstallFolder& folder, const std::string& name, unsigned mode, bool exact);
  void finish(int fd, const std::string& path);
  std::vector<Staged> staged_;
};

}  // namespace rq
