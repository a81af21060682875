#include "install/install_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "install/install_failure.h"
#include "platform/file_names.h"
#include "platform/write_all.h"

namespace rq {

void installFailed(const std::string& operation, const std::string& path, int err) {
  throw InstallFailure(operation, path, std::strerror(err));
}

namespace {

// Closes a descriptor however the copy ends; a failing close on the
// target is reported by the caller through closeChecked.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  void closeChecked(const std::string& path) {
    int f = fd;
    fd = -1;
    if (::close(f) != 0) installFailed("close", path, errno);
  }
};

void writeOrFail(int fd, const char* data, size_t n, const std::string& path) {
  if (!writeAll(fd, data, n)) installFailed("write", path, errno);
}

std::vector<std::string> partsOf(const std::string& dirName) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : dirName) {
    if (c == '\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

void copyInBlocks(const std::string& source, const std::string& target) {
  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) installFailed("open", source, errno);
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) installFailed("stat", source, errno);
  if (S_ISDIR(st.st_mode)) installFailed("read", source, EISDIR);
  mode_t mode = st.st_mode & 07777;
  Fd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
  if (out.fd < 0) installFailed("create", target, errno);
  std::vector<char> block(kCopyBlockBytes);
  for (;;) {
    ssize_t n = ::read(in.fd, block.data(), block.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      installFailed("read", source, errno);
    }
    if (n == 0) break;
    writeOrFail(out.fd, block.data(), static_cast<size_t>(n), target);
  }
  // An existing target keeps the mode it had unless told otherwise.
  if (::fchmod(out.fd, mode) != 0) installFailed("chmod", target, errno);
  out.closeChecked(target);
}

bool usableDirectoryName(const std::string& dirName) {
  if (dirName.find('/') != std::string::npos) return false;
  if (dirName.find('\0') != std::string::npos) return false;
  for (const std::string& p : partsOf(dirName))
    if (p.empty() || p == "." || p == "..") return false;
  return true;
}

std::string makeInstallFolder(const std::string& driveFolder, const std::string& dirName) {
  std::string path = driveFolder;
  std::vector<std::string> parts = partsOf(dirName);
  for (size_t i = 0; i + 1 < parts.size(); ++i) path += "/" + parts[i];
  std::string wanted = path + "/" + parts.back();
  std::string found = resolveName(wanted);
  struct stat st {};
  if (::lstat(found.c_str(), &st) == 0) return found;
  std::string created = path + "/" + toUpper(parts.back());
  if (::mkdir(created.c_str(), 0777) != 0) installFailed("mkdir", created, errno);
  return created;
}

std::string batchFileText(const std::string& driveText, const std::string& dirName) {
  return "@" + driveText + "\r\n" + "@CD \\" + dirName + "\r\n" + "RQ\r\n" + "C:\r\n";
}

std::string launcherText(const std::string& installFolder, const std::string& program) {
  // Single quotes keep every character of the folder as it is; a single
  // quote inside it is closed, escaped and reopened.
  std::string quoted = "'";
  for (char c : installFolder) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += "'";
  return "#!/bin/sh\n"
         "# Starts Rollquill in the folder it was installed into.\n"
         "cd " + quoted + " || exit 1\n"
         "exec ./" + program + " \"$@\"\n";
}

void writeInstalledFile(const std::string& path, const std::string& bytes, unsigned mode) {
  Fd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode)));
  if (out.fd < 0) installFailed("create", path, errno);
  writeOrFail(out.fd, bytes.data(), bytes.size(), path);
  if ((mode & 0111) != 0 && ::fchmod(out.fd, static_cast<mode_t>(mode)) != 0)
    installFailed("chmod", path, errno);
  out.closeChecked(path);
}

}  // namespace rq
