/*
 * Settles which folder and file names the installer writes to, throwing InstallFailure for a
 * refused one. PlanInstallFolder splits the typed name at backslashes and checks the real path
 * against the drive's folder; MakeInstallFolder then acts on that plan, and InstallTargetName
 * works on the folder once opened. UsableDirectoryName has to accept the name first, because the
 * plan does not look for empty or ".." parts itself.
 */
#include "install/install_folder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "install/install_failure.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"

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
  // Pushed even when empty, so there is at least one part, and "A\" yields "A" and "", which
  // UsableDirectoryName refuses.
  parts.push_back(part);
  return parts;
}

bool RealPath(const std::string& path, std::string& real) {
  if (int e = RealPathOf(path, real)) {
    // Callers report the reason from errno.
    errno = e;
    return false;
  }
  return true;
}

// Both paths real and absolute.
bool InsideFolder(const std::string& path, const std::string& folder) {
  if (path == folder) return true;
  // A drive's root ("/", or "C:/" on Windows) ends in its slash already.
  std::string prefix = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
  // The prefix ends in a slash, so "/d/c2" does not count as inside "/d/c".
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
  if (const FileFacts f = NameFactsOf(wanted); f.error == 0) {
    if (f.link) throw InstallFailure("install into", wanted, kIsLink);
    if (!f.folder) InstallFailed("install into", wanted, ENOTDIR);
    if (!RealPath(wanted, plan.path)) InstallFailed("install into", wanted, errno);
    // A text comparison, so driveFolder must itself be real and absolute.
    if (!InsideFolder(plan.path, driveFolder)) throw InstallFailure("install into", wanted, kOutside);
    plan.exists = true;
    return plan;
  }
  // A folder above it may itself be a link leading out of the drive.
  std::string realParent;
  const std::string created = parent + "/" + ToUpper(parts.back());
  // With "A\B", a folder A that cannot be resolved ends the plan here, before anything is made.
  if (!RealPath(parent, realParent)) InstallFailed("mkdir", created, errno);
  if (!InsideFolder(realParent, driveFolder)) throw InstallFailure("mkdir", created, kOutside);
  // A root parent "/" becomes empty, so the next line gives "/RQ_93" and not "//RQ_93".
  if (!realParent.empty() && realParent.back() == '/') realParent.pop_back();
  plan.path = realParent + "/" + ToUpper(parts.back());
  return plan;
}

void MakeInstallFolder(const FolderPlan& plan) {
  if (plan.exists) return;
  if (int e = MakeFolder(plan.path)) InstallFailed("mkdir", plan.path, e);
}

std::string InstallTargetName(const InstallFolder& folder, const std::string& name,
                              const std::vector<SourceFile>& sources) {
  const std::string found = BaseName(ResolveName(folder.path + "/" + name));
  const std::string path = folder.path + "/" + found;
  const FileFacts f = folder.dir.factsOf(found);
  // Only a missing file leaves the name free; another error stops the install.
  if (f.error == ENOENT) return found;
  if (f.error != 0) InstallFailed("create", path, f.error);
  if (f.link) throw InstallFailure("create", path, kIsLink);
  if (!f.ordinary) throw InstallFailure("create", path, "not a regular file");
  // Stamps are compared, not names, so the sources must already be open.
  const FileStamp target = folder.dir.stampOf(found);
  for (const SourceFile& s : sources)
    if (SameFile(s.stamp, target))
      throw InstallFailure("create", path, "the same file as its source " + s.path);
  return found;
}

}  // namespace rq
