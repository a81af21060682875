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

std::vector<std::string> PartsOf(const std::string& dirName) {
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

bool RealPath(const std::string& path, std::string& real) {
  char buf[PATH_MAX];
  if (!::realpath(path.c_str(), buf)) return false;
  real = buf;
  return true;
}

// Both paths real and absolute.
bool InsideFolder(const std::string& path, const std::string& folder) {
  if (path == folder) return true;
  std::string prefix = folder == "/" ? folder : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

const char* const kIsLink = "is a symbolic link";
const char* const kOutside = "outside the drive's folder";

}  // namespace

bool UsableDirectoryName(const std::string& dirName) {
  if (dirName.find('/') != std::string::npos) return false;
  if (dirName.find('\0') != std::string::npos) return false;
  for (const std::string& p : PartsOf(dirName))
    if (p.empty() || p == "." || p == "..") return false;
  return true;
}

FolderPlan PlanInstallFolder(const std::string& driveFolder, const std::string& dirName) {
  std::string parent = driveFolder;
  std::vector<std::string> parts = PartsOf(dirName);
  for (size_t i = 0; i + 1 < parts.size(); ++i) parent += "/" + parts[i];
  const std::string wanted = ResolveName(parent + "/" + parts.back());

  FolderPlan plan;
  struct stat st {};
  if (::lstat(wanted.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) throw InstallFailure("install into", wanted, kIsLink);
    if (!S_ISDIR(st.st_mode)) InstallFailed("install into", wanted, ENOTDIR);
    if (!RealPath(wanted, plan.path)) InstallFailed("install into", wanted, errno);
    if (!InsideFolder(plan.path, driveFolder)) throw InstallFailure("install into", wanted, kOutside);
    plan.exists = true;
    return plan;
  }
  // A folder above it may itself be a link leading out of the drive.
  std::string realParent;
  const std::string created = parent + "/" + ToUpper(parts.back());
  if (!RealPath(parent, realParent)) InstallFailed("mkdir", created, errno);
  if (!InsideFolder(realParent, driveFolder)) throw InstallFailure("mkdir", created, kOutside);
  plan.path = (realParent == "/" ? "" : realParent) + "/" + ToUpper(parts.back());
  return plan;
}

void MakeInstallFolder(const FolderPlan& plan) {
  if (!plan.exists && ::mkdir(plan.path.c_str(), 0777) != 0) InstallFailed("mkdir", plan.path, errno);
}

std::string InstallTargetName(const InstallFolder& folder, const std::string& name,
                              const std::vector<SourceFile>& sources) {
  const std::string found = BaseName(ResolveName(folder.path + "/" + name));
  const std::string path = folder.path + "/" + found;
  struct stat st {};
  if (::fstatat(folder.dir.get(), found.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return found;
    InstallFailed("create", path, errno);
  }
  if (S_ISLNK(st.st_mode)) throw InstallFailure("create", path, kIsLink);
  if (!S_ISREG(st.st_mode)) throw InstallFailure("create", path, "not a regular file");
  for (const SourceFile& s : sources)
    if (s.device == st.st_dev && s.inode == st.st_ino)
      throw InstallFailure("create", path, "the same file as its source " + s.path);
  return found;
}

}  // namespace rq
