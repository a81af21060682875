#include "install/install_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "install/install_failure.h"
#include "platform/file_names.h"

namespace rq {

namespace {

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

bool realPath(const std::string& path, std::string& real) {
  char buf[PATH_MAX];
  if (!::realpath(path.c_str(), buf)) return false;
  real = buf;
  return true;
}

// Both paths real and absolute.
bool insideFolder(const std::string& path, const std::string& folder) {
  if (path == folder) return true;
  std::string prefix = folder == "/" ? folder : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

const char* const kIsLink = "is a symbolic link";
const char* const kOutside = "outside the drive's folder";

}  // namespace

bool usableDirectoryName(const std::string& dirName) {
  if (dirName.find('/') != std::string::npos) return false;
  if (dirName.find('\0') != std::string::npos) return false;
  for (const std::string& p : partsOf(dirName))
    if (p.empty() || p == "." || p == "..") return false;
  return true;
}

FolderPlan planInstallFolder(const std::string& driveFolder, const std::string& dirName) {
  std::string parent = driveFolder;
  std::vector<std::string> parts = partsOf(dirName);
  for (size_t i = 0; i + 1 < parts.size(); ++i) parent += "/" + parts[i];
  const std::string wanted = resolveName(parent + "/" + parts.back());

  FolderPlan plan;
  struct stat st {};
  if (::lstat(wanted.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) throw InstallFailure("install into", wanted, kIsLink);
    if (!S_ISDIR(st.st_mode)) installFailed("install into", wanted, ENOTDIR);
    if (!realPath(wanted, plan.path)) installFailed("install into", wanted, errno);
    if (!insideFolder(plan.path, driveFolder)) throw InstallFailure("install into", wanted, kOutside);
    plan.exists = true;
    return plan;
  }
  // A folder above it may itself be a link leading out of the drive.
  std::string realParent;
  const std::string created = parent + "/" + toUpper(parts.back());
  if (!realPath(parent, realParent)) installFailed("mkdir", created, errno);
  if (!insideFolder(realParent, driveFolder)) throw InstallFailure("mkdir", created, kOutside);
  plan.path = (realParent == "/" ? "" : realParent) + "/" + toUpper(parts.back());
  return plan;
}

void makeInstallFolder(const FolderPlan& plan) {
  if (!plan.exists && ::mkdir(plan.path.c_str(), 0777) != 0) installFailed("mkdir", plan.path, errno);
}

std::string installTargetName(const InstallFolder& folder, const std::string& name,
                              const std::vector<SourceFile>& sources) {
  const std::string found = baseName(resolveName(folder.path + "/" + name));
  const std::string path = folder.path + "/" + found;
  struct stat st {};
  if (::fstatat(folder.dir.get(), found.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return found;
    installFailed("create", path, errno);
  }
  if (S_ISLNK(st.st_mode)) throw InstallFailure("create", path, kIsLink);
  if (!S_ISREG(st.st_mode)) throw InstallFailure("create", path, "not a regular file");
  for (const SourceFile& s : sources)
    if (s.device == st.st_dev && s.inode == st.st_ino)
      throw InstallFailure("create", path, "the same file as its source " + s.path);
  return found;
}

}  // namespace rq
