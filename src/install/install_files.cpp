#include "install/install_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "install/install_failure.h"
#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "platform/files/write_all.h"

namespace rq {

void InstallFailed(const std::string& operation, const std::string& path, int err) {
  throw InstallFailure(operation, path, std::strerror(err));
}

namespace {

void WriteOrFail(int fd, const char* data, size_t n, const std::string& path) {
  if (int e = CheckFileOperation(FileOperation::Write, path)) InstallFailed("write", path, e);
  if (!WriteAll(fd, data, n)) InstallFailed("write", path, errno);
}


}  // namespace

SourceFile OpenSource(const std::string& name) {
  SourceFile source;
  source.path = ResolveName(name);
  FileToCopy opened = OpenToCopy(source.path);
  if (opened.openError != 0) InstallFailed("open", source.path, opened.openError);
  if (opened.facts.error != 0) InstallFailed("stat", source.path, opened.facts.error);
  if (opened.facts.folder) InstallFailed("read", source.path, EISDIR);
  // A FIFO or device on the disk would block the copy or never end it.
  if (!opened.facts.ordinary) throw InstallFailure("read", source.path, "not a regular file");
  source.file = std::move(opened.file);
  source.stamp = opened.stamp;
  source.mode = opened.permissions;
  return source;
}

InstallFolder OpenInstallFolder(const std::string& path) {
  InstallFolder folder;
  folder.path = path;
  if (int e = folder.dir.open(path)) InstallFailed("open", path, e);
  // The folder opened is the one checked: a real path, not reached through
  // a link put in its way since.
  if (!folder.dir.heldAt(path)) throw InstallFailure("open", path, "changed while installing");
  return folder;
}

StagedFiles::~StagedFiles() {
  for (const Staged& s : staged_) (void)s.dir->remove(s.temporary);
}

int StagedFiles::create(const InstallFolder& folder, const std::string& name, unsigned mode,
                        bool exact) {
  // The process id in the name tells the main program whose file it is.
  Staged s{&folder.dir,
           std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
               std::to_string(staged_.size()),
           name, folder.path + "/" + name, UniqueFd()};
  (void)s.dir->remove(s.temporary);  // one left by an install that was killed
  UniqueFd file;
  const int e = s.dir->createFile(s.temporary, mode, exact, file);
  if (!file.valid()) InstallFailed("create", s.path, e);
  s.mark = MarkBeingWritten(file.get());
  staged_.push_back(std::move(s));
  if (e != 0) InstallFailed("chmod", staged_.back().path, e);
  return file.release();
}

void StagedFiles::finish(int fd, const std::string& path) {
  // Flushed before the rename, so the new name never stands for a file
  // whose bytes are not on the disk yet. The step's box is seen first.
  FlushScreen();
  int e = CheckFileOperation(FileOperation::Flush, path);
  if (e == 0) e = FlushToDisk(fd);
  if (e != 0) {
    ::close(fd);
    InstallFailed("write", path, e);
  }
  if ((e = CheckFileOperation(FileOperation::Close, path)) != 0) {
    ::close(fd);
    InstallFailed("close", path, e);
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
                        const std::string& name, unsigned mode, bool exact) {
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
    if (int e = s.dir->rename(s.temporary, s.name)) InstallFailed("rename", s.path, e);
    s.dir->flush();
    staged_.erase(staged_.begin());
  }
}

}  // namespace rq
