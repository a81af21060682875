#include "install/install_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "install/install_failure.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/write_all.h"

namespace rq {

void InstallFailed(const std::string& operation, const std::string& path, int err) {
  throw InstallFailure(operation, path, std::strerror(err));
}

namespace {

void WriteOrFail(int fd, const char* data, size_t n, const std::string& path) {
  if (!WriteAll(fd, data, n)) InstallFailed("write", path, errno);
}

}  // namespace

SourceFile OpenSource(const std::string& name) {
  SourceFile source;
  source.path = ResolveName(name);
  source.file.reset(::open(source.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (source.file.get() < 0) InstallFailed("open", source.path, errno);
  struct stat st {};
  if (::fstat(source.file.get(), &st) != 0) InstallFailed("stat", source.path, errno);
  if (S_ISDIR(st.st_mode)) InstallFailed("read", source.path, EISDIR);
  // A FIFO or device on the disk would block the copy or never end it.
  if (!S_ISREG(st.st_mode)) throw InstallFailure("read", source.path, "not a regular file");
  ::fcntl(source.file.get(), F_SETFL, 0);
  source.device = st.st_dev;
  source.inode = st.st_ino;
  source.mode = st.st_mode & 0777;
  return source;
}

InstallFolder OpenInstallFolder(const std::string& path) {
  InstallFolder folder;
  folder.path = path;
  folder.dir.reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.dir.get() < 0) InstallFailed("open", path, errno);
  // The folder opened is the one checked: a real path, not reached through
  // a link put in its way since.
  char real[PATH_MAX];
  struct stat opened {}, named {};
  if (!::realpath(path.c_str(), real) || path != real || ::fstat(folder.dir.get(), &opened) != 0 ||
      ::stat(real, &named) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
    throw InstallFailure("open", path, "changed while installing");
  return folder;
}

StagedFiles::~StagedFiles() {
  for (const Staged& s : staged_) ::unlinkat(s.dir, s.temporary.c_str(), 0);
}

int StagedFiles::create(const InstallFolder& folder, const std::string& name, mode_t mode,
                        bool exact) {
  // The process id in the name tells the main program whose file it is.
  Staged s{folder.dir.get(),
           std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
               std::to_string(staged_.size()),
           name, folder.path + "/" + name};
  ::unlinkat(s.dir, s.temporary.c_str(), 0);
  int fd = ::openat(s.dir, s.temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) InstallFailed("create", s.path, errno);
  staged_.push_back(s);
  if (exact && ::fchmod(fd, mode) != 0) {
    int e = errno;
    ::close(fd);
    InstallFailed("chmod", s.path, e);
  }
  return fd;
}

void StagedFiles::finish(int fd, const std::string& path) {
  // Flushed before the rename, so the new name never stands for a file
  // whose bytes are not on the disk yet. The step's box is seen first.
  FlushScreen();
  if (::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    InstallFailed("write", path, e);
  }
  if (::close(fd) != 0) InstallFailed("close", path, errno);
}

void StagedFiles::copy(SourceFile& source, const InstallFolder& folder, const std::string& name) {
  // The step's box is seen while a slow disk holds the copy up.
  FlushScreen();
  int out = create(folder, name, source.mode, true);
  const std::string& target = staged_.back().path;
  std::string block(kCopyBlockBytes, '\0');
  for (;;) {
    ssize_t n = ::read(source.file.get(), block.data(), block.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(out);
      InstallFailed("read", source.path, e);
    }
    if (n == 0) break;
    try {
      WriteOrFail(out, block.data(), static_cast<size_t>(n), target);
    } catch (...) {
      ::close(out);
      throw;
    }
  }
  finish(out, target);
}

void StagedFiles::write(const std::string& bytes, const InstallFolder& folder,
                        const std::string& name, mode_t mode, bool exact) {
  int out = create(folder, name, mode, exact);
  const std::string& target = staged_.back().path;
  try {
    WriteOrFail(out, bytes.data(), bytes.size(), target);
  } catch (...) {
    ::close(out);
    throw;
  }
  finish(out, target);
}

void StagedFiles::commit() {
  while (!staged_.empty()) {
    const Staged& s = staged_.front();
    if (::renameat(s.dir, s.temporary.c_str(), s.dir, s.name.c_str()) != 0)
      InstallFailed("rename", s.path, errno);
    ::fsync(s.dir);
    staged_.erase(staged_.begin());
  }
}

}  // namespace rq
