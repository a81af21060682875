// Where the installer may write: only real files inside the real folder of
// a drive. Every check here runs before anything is written.
#pragma once
#include <string>
#include <vector>

#include "install/install_files.h"

namespace rq {

// True when a typed directory name can stand for a folder inside the
// drive: no "/", no empty, "." or ".." part between backslashes.
bool UsableDirectoryName(const std::string& dirName);

// The install path's folder in a drive's real folder. dirName is as typed;
// a backslash in it separates folders, and an existing last folder of the
// name in any case is the one used.
struct FolderPlan {
  std::string path;  // real and absolute
  bool exists = false;
};
// Refuses a folder that is a symbolic link, not a directory, or whose
// real path lies outside driveFolder.
FolderPlan PlanInstallFolder(const std::string& driveFolder, const std::string& dirName);
// Creates the planned folder when it does not exist yet.
void MakeInstallFolder(const FolderPlan& plan);

// The name a file is installed under in the folder: the one already on
// disk in any case, otherwise name. Refuses a target that is a symbolic
// link, not a regular file, or the same file as one of the sources.
std::string InstallTargetName(const InstallFolder& folder, const std::string& name,
                              const std::vector<SourceFile>& sources);

}  // namespace rq
