#include "platform/file_replace.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file_mode.h"
#include "platform/file_names.h"
#include "platform/flush_pool.h"
#include "platform/replacing_file.h"

namespace rq {

namespace {

std::unique_ptr<FileWriter>& WriterSlot() {
  static std::unique_ptr<FileWriter> real = std::make_unique<FileWriter>();
  return real;
}
FileWriter* currentWriter = nullptr;

// The file a link names, through every link on the way, so a save writes
// the shared file and the link stays. False (ELOOP) for a link that never
// ends in a file; a dangling link names the file to create.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < 40; ++hop) {
    std::string to(PATH_MAX, '\0');
    ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n < 0) return true;  // not a link: this is the file
    to.resize(static_cast<size_t>(n));
    if (to.empty()) break;
    if (to[0] != '/') {
      std::string dir = DirName(path);
      if (!dir.empty()) to = (dir == "/" ? "/" : dir + "/") + to;
    }
    path = to;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

int FileWriter::replaceFile(const std::string& path, const std::string& bytes) {
  // With a flushing pool standing, the bytes are written here and the
  // flush and rename left to the pool; the file is in place once it is on
  // disk, and a failure comes back through the pool.
  if (FlushPool* pool = ActiveFlushPool()) {
    auto file = std::make_shared<ReplacingFile>(path);
    if (!file->write(bytes)) return file->error();
    const std::string folder = file->folder();
    pool->add([file] { return file->commitLeavingFolder(); }, folder);
    return 0;
  }
  ReplacingFile file(path);
  file.write(bytes);
  return file.commit();
}

FileWriter& CurrentFileWriter() { return currentWriter ? *currentWriter : *WriterSlot(); }
void SetFileWriter(FileWriter* writer) { currentWriter = writer; }

int ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string target = ResolveName(path);
  struct stat st{};
  if (::lstat(target.c_str(), &st) != 0) return CurrentFileWriter().replaceFile(NewFileName(path), bytes);
  if (S_ISLNK(st.st_mode) && !FollowLinks(target)) return errno;
  // A read-only file is not written over: the rename would replace it
  // where opening it for writing would have been refused.
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !WritableByMode(st.st_mode))
    return EACCES;
  return CurrentFileWriter().replaceFile(target, bytes);
}

namespace {

// A temporary file's name holds the process id of its writer
// (".rq-tmp-PID-N"). It is stale when that process is gone, or when the
// name holds no process id at all; one of a running process (another copy
// of the program in the same folder) may be a write under way.
bool IsStaleTemporary(const std::string& name) {
  const char* digits = name.c_str() + std::strlen(kTempPrefix);
  char* end = nullptr;
  errno = 0;
  long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-' || errno == ERANGE || pid <= 0 || pid > INT_MAX) return true;
  if (pid == ::getpid()) return true;  // none of ours is open between procedures
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& dir) {
  const std::string folder = dir.empty() ? "." : dir;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.rfind(kTempPrefix, 0) == 0 && IsStaleTemporary(name)) stale.push_back(name);
  }
  ::closedir(d);
  for (const auto& n : stale) ::unlink((folder + "/" + n).c_str());
}

}  // namespace rq
