/*
 * Maps the drive letters C to E to existing folders named by environment variables, and passes
 * program names and paths through unchanged.
 */
#include "platform/files/drive_folders.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace rq {

namespace {

std::string DriveSetting(char letter) {
  const std::string name = std::string("RQ_DRIVE_") + letter;
  const char *folder = std::getenv(name.c_str());
  if (folder && *folder) return folder;
  // C alone falls back to HOME: with RQ_DRIVE_C unset or empty and HOME=/home/u, C is /home/u,
  // while D without a setting is no drive.
  if (letter == 'C') {
    const char *home = std::getenv("HOME");
    if (home && *home) return home;
  }
  return "";
}

}  // namespace

// Empty means no such drive; a lower-case letter is outside the range too.
std::string DriveLetterFolder(char letter) {
  if (letter < 'C' || letter > 'E') return "";
  std::string setting = DriveSetting(letter);
  if (setting.empty()) return "";
  char real[PATH_MAX];
  if (!::realpath(setting.c_str(), real)) return "";
  struct stat st {};
  if (::stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return real;
}

bool NeedsShellLauncher() { return true; }

std::string CommandTextOf(const std::string& path) { return path; }

std::string ProgramFileName(const std::string& name) { return name; }

}  // namespace rq
