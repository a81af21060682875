/*
 * Lists the entries of a folder that do not lead to a regular file, each with a short phrase for
 * what was found. Names starting with a dot are passed over, and a folder that cannot be opened
 * gives an empty list, the same as one with nothing odd in it.
 */
#include "platform/files/odd_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace rq {

namespace {

std::string WhatItIs(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not an ordinary file";
}

}  // namespace

std::vector<OddEntry> OddEntries(const std::string& folder) {
  std::vector<OddEntry> out;
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return out;
  const int at = ::dirfd(d);
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.empty() || name[0] == '.') continue;
    if (e->d_type == DT_REG) continue;
    struct stat st{};
    // Flags of 0 follow links, so a link to a regular file is not listed and a link to a folder is
    // called a folder.
    if (::fstatat(at, name.c_str(), &st, 0) == 0) {
      if (!S_ISREG(st.st_mode)) out.push_back({name, WhatItIs(st)});
      continue;
    }
    // Kept now, since the next fstatat may overwrite errno.
    const int why = errno;
    struct stat link{};
    if (::fstatat(at, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode))
      out.push_back({name, why == ELOOP ? "a link that loops" : "a link to nothing"});
    else
      out.push_back({name, "cannot be looked at"});
  }
  ::closedir(d);
  return out;
}

}  // namespace rq
