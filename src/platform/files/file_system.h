// The questions and changes the program asks of the file system above the
// file modules: what a path is, whether two paths are one file, a rename
// that never replaces, an erase. Paths are taken as given; callers find a
// name case-insensitively first (ResolveName) where the PC would.
#pragma once
#include <string>

namespace rq {

struct FileFacts {
  int error = 0;          // errno when the path leads nowhere; the rest is then false
  bool folder = false;
  bool ordinary = false;  // an ordinary file
  bool link = false;      // only from NameFactsOf: the name is a symbolic link
  // No write permission in its mode: such a file is read-only, as on the PC,
  // though a program run as root could open it for writing all the same.
  bool readOnly = false;
};

// The file the path leads to, through any links.
[[nodiscard]] FileFacts FactsOf(const std::string& path);
// The name itself: a link is a link, wherever it points.
[[nodiscard]] FileFacts NameFactsOf(const std::string& path);

[[nodiscard]] bool IsFolder(const std::string& path);

// True when the name stands on disk in any case, as anything at all: a
// file, a folder, a link that leads nowhere. A new name must never land on
// an old file, which a plain rename would replace without a word.
[[nodiscard]] bool NameTaken(const std::string& name);

// True when both paths lead to one file (found case-insensitively).
[[nodiscard]] bool SameFile(const std::string& a, const std::string& b);

// 0 when the folder's entries can be listed, otherwise the errno.
[[nodiscard]] int FolderListingError(const std::string& folder);

// True when this process may make files in the folder.
[[nodiscard]] bool CanCreateIn(const std::string& folder);

// Renames from to to, never over a file that stands at to: 0 or the errno
// (EEXIST when to is taken).
[[nodiscard]] int RenameNoReplace(const std::string& from, const std::string& to);

// Renames from to to, replacing what stands there: 0 or the errno.
[[nodiscard]] int RenameOver(const std::string& from, const std::string& to);

// Removes the file: 0 or the errno.
[[nodiscard]] int RemoveFile(const std::string& path);

// Removes an empty folder: 0 or the errno.
[[nodiscard]] int RemoveEmptyFolder(const std::string& path);

}  // namespace rq
