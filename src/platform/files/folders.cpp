// The folders' answers that are the same on every system: what a working
// folder that is gone means, and the list of a folder's files. The rest of
// folders.h is each system's.
#include "platform/files/folders.h"

#include <cerrno>
#include <cstring>

#include "platform/program/run_time_error.h"

namespace rq {

namespace {

// The PC has no working folder that vanished: to it the path is not found.
[[noreturn]] void FolderStop(const std::string& what, int err) {
  int code = (err == ENOENT || err == ENOTDIR) ? dos_error::PathNotFound : DosErrorOf(err);
  RunTimeError(code, what + ": " + std::strerror(err));
}

}  // namespace

std::string WorkingDirectory() {
  std::optional<std::string> dir = CurrentDirectory();
  if (!dir) FolderStop("reading the working folder", errno);
  return *dir;
}

void ReturnToDirectory(const std::string& dir) {
  if (!ChangeDirectory(dir)) FolderStop("changing to " + dir, errno);
}

std::vector<std::string> FindFiles(const std::string& mask, const std::string& dir) {
  std::vector<std::string> out;
  ForEachFile(mask, dir, [&](const std::string& name) {
    out.push_back(name);
    return true;
  });
  return out;
}

}  // namespace rq
