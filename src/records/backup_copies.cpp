#include "records/backup_copies.h"

#include <algorithm>
#include <map>

#include "data/class_file.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/folders.h"
#include "records/backups.h"

namespace rq {

namespace {

// A class file (extension G...), a class calendar (C...) or a master
// calendar (CAL): the files a restore puts back.
bool IsDataFileName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 >= name.size()) return false;
  const char first = static_cast<char>(ToUpper(name.substr(dot + 1, 1))[0]);
  return first == 'G' || first == 'C';
}

// The slots in use of a whole class file; -1 for any other bytes.
int StudentsIn(const std::string& bytes) {
  if (!IsWholeClassFile(bytes)) return -1;
  int n = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    n += DecodeStudent(bytes.data() + static_cast<size_t>(slot - 1) * StudentRecord::kSize).inUse();
  return n;
}

bool IsClassFileName(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && dot + 1 < name.size() && (name[dot + 1] == 'G' || name[dot + 1] == 'g');
}

}  // namespace

std::vector<std::string> BackedUpNames(const std::string& dataFolder) {
  const std::string root = BackupRoot(dataFolder);
  std::map<std::string, std::string> byUpper;  // the newest spelling wins
  for (const std::string& day : DayFolders(root))
    for (const std::string& f : FindFiles("*.*", root + "/" + day))
      if (IsDataFileName(f)) byUpper[ToUpper(f)] = f;
  std::vector<std::string> names;
  for (const auto& [upper, name] : byUpper) names.push_back(name);
  return names;
}

std::vector<BackupCopy> CopiesOf(const std::string& dataFolder, const std::string& name) {
  const std::string root = BackupRoot(dataFolder);
  std::vector<BackupCopy> copies;
  const std::string upper = ToUpper(name);
  std::vector<std::string> days = DayFolders(root);
  std::reverse(days.begin(), days.end());
  for (const std::string& day : days)
    for (const std::string& f : FindFiles("*.*", root + "/" + day)) {
      if (ToUpper(f) != upper) continue;
      BackupCopy copy{day, -1};
      std::string bytes;
      if (IsClassFileName(f) && ReadWholeFile(root + "/" + day + "/" + f, bytes, kClassFileReadBytes))
        copy.students = StudentsIn(bytes);
      copies.push_back(copy);
      break;
    }
  return copies;
}

std::string CopyTimeText(const std::string& folder) {
  if (folder.size() != 17 || folder[10] != 'T') return folder;
  return folder.substr(0, 10) + " " + folder.substr(11, 2) + ":" + folder.substr(13, 2) + ":" +
         folder.substr(15, 2);
}

}  // namespace rq
