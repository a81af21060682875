#include "platform/file_replace.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/file_names.h"
#include "platform/replacing_file.h"

namespace rq {

namespace {

std::unique_ptr<FileWriter>& writerSlot() {
  static std::unique_ptr<FileWriter> real = std::make_unique<FileWriter>();
  return real;
}
FileWriter* currentWriter = nullptr;

}  // namespace

int FileWriter::replaceFile(const std::string& path, const std::string& bytes) {
  ReplacingFile file(path);
  file.write(bytes);
  return file.commit();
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
