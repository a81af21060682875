// A folder held open and written into by name: every name is looked up in
// the folder held, so a folder swapped for a link after it was checked
// still receives nothing. The installer writes through it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/files/file_stamp.h"
#include "platform/files/file_system.h"
#include "platform/files/unique_fd.h"

namespace rq {

class FolderHandle {
 public:
  // Opens the folder, never through a link at its last part: 0 or the errno.
  [[nodiscard]] int open(const std::string& path);
  // Opens the subfolder name of the folder parent holds, never through a
  // link (ELOOP), so a folder put in its place since it was listed is not
  // entered: 0 or the errno.
  [[nodiscard]] int openIn(const FolderHandle& parent, const std::string& name);
  // True when path is a real path (no link, no "." or "..") and leads to
  // the folder held.
  [[nodiscard]] bool heldAt(const std::string& path) const;

  // The name in the folder, a link not followed.
  [[nodiscard]] FileFacts factsOf(const std::string& name) const;
  [[nodiscard]] FileStamp stampOf(const std::string& name) const;

  // Makes a new file of that name, never over anything there and never
  // through a link; its permissions go under the umask unless exact: 0 or
  // the errno.
  [[nodiscard]] int createFile(const std::string& name, unsigned permissions, bool exact,
                               UniqueFd& file) const;
  // Renames within the folder, over what stands at to: 0 or the errno.
  [[nodiscard]] int rename(const std::string& from, const std::string& to) const;
  // Removes a file of the folder: 0 or the errno.
  [[nodiscard]] int remove(const std::string& name) const;
  // Removes an empty subfolder: 0 or the errno.
  [[nodiscard]] int removeFolder(const std::string& name) const;
  // The names in the folder ("." and ".." left out), in no set order.
  [[nodiscard]] std::vector<std::string> names() const;
  // Reads a file of the folder, its first limit bytes, never through a link
  // (ELOOP) and never from what is not an ordinary file (EINVAL; a FIFO is
  // not waited on): 0 or the errno, with the stamp of the file read.
  [[nodiscard]] int readFile(const std::string& name, size_t limit, std::string& bytes,
                             FileStamp& stamp) const;
  // Puts the folder's entries on the disk.
  void flush() const;

 private:
  UniqueFd dir_;
  // Windows names the files of a held folder by its path.
  std::string path_;
};

// A file opened to be copied, without blocking on a FIFO: what it is, its
// stamp and its permission bits. The descriptor blocks as usual once the
// file is known to be an ordinary one.
struct FileToCopy {
  UniqueFd file;
  int openError = 0;  // errno of the open; the rest is then empty
  FileFacts facts;    // of the file opened
  FileStamp stamp;
  unsigned permissions = 0;
};
[[nodiscard]] FileToCopy OpenToCopy(const std::string& path);

// Makes a folder, its permissions under the umask (Windows keeps none):
// 0 or the errno.
[[nodiscard]] int MakeFolder(const std::string& path, unsigned permissions = 0777);

// The real path of what exists at path: absolute, every link, "." and ".."
// resolved (on Windows with forward slashes, "C:/RQ_93"): 0 or the errno.
[[nodiscard]] int RealPathOf(const std::string& path, std::string& real);

// Puts the bytes written to an open file on the disk: 0 or the errno.
[[nodiscard]] int FlushToDisk(int fd);

}  // namespace rq
