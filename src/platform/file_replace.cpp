#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>
#include <vector>

#include "platform/file_names.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace rq {

namespace {

std::unique_ptr<FileWriter>& writerSlot() {
  static std::unique_ptr<FileWriter> real = std::make_unique<FileWriter>();
  return real;
}
FileWriter* currentWriter = nullptr;

}  // namespace

int FileWriter::replaceFile(const std::string& path, const std::string& bytes) {
  std::string dir = dirName(path);
  std::string folder = dir.empty() ? "." : dir;
  static std::mt19937_64 rng{std::random_device{}()};
  std::string tmp = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "-" +
                    std::to_string(rng() % 1000000000ULL);
  UniqueFd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) return errno;
  // A replaced file keeps its permission bits.
  struct stat old{};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd.get(), old.st_mode & 07777);
  int e = 0;
  if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) e = errno ? errno : EIO;
  if (int closed = fd.close(); e == 0) e = closed;
  if (e == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(tmp.c_str());
    return e;
  }
  UniqueFd dfd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.valid()) ::fsync(dfd.get());
  return 0;
}

FileWriter& fileWriter() { return currentWriter ? *currentWriter : *writerSlot(); }
void setFileWriter(FileWriter* writer) { currentWriter = writer; }

int replaceFile(const std::string& path, const std::string& bytes) {
  std::string target = resolveName(path);
  struct stat st{};
  if (::lstat(target.c_str(), &st) != 0) {
    target = newFileName(path);
  } else if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    // A read-only file is not written over: the rename would replace it
    // where opening it for writing would have been refused.
    return EACCES;
  }
  return fileWriter().replaceFile(target, bytes);
}

void removeStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.rfind(kTempPrefix, 0) == 0) stale.push_back(name);
  }
  ::closedir(d);
  for (const auto& n : stale) ::unlink(((dir.empty() ? "." : dir) + "/" + n).c_str());
}

}  // namespace rq
