#include "records/kept_copies.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/files/folder_handle.h"
#include "records/backups.h"

namespace rq {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// A colour file is six numbers in a few lines of text.
bool IsColourText(const std::string& bytes) {
  if (bytes.empty() || bytes.size() > 256) return false;
  return bytes.find_first_not_of("0123456789+- \t\r\n\x1a") == std::string::npos &&
         bytes.find_first_of("0123456789") != std::string::npos;
}

// Why bytes of that kind may not go in place, or "" when they may.
std::string WholeOrWhy(const std::string& bytes, int64_t size, DataFileKind kind) {
  if (bytes.empty()) return "the copy is empty";
  switch (kind) {
    case DataFileKind::ClassFile:
      if (IsWholeClassFile(bytes)) return "";
      return "the copy is " + std::to_string(size) + " bytes, not a whole class file (" +
             std::to_string(kRosterSlots * StudentRecord::kSize) + ")";
    case DataFileKind::ClassCalendar:
    case DataFileKind::MasterCalendar:
      if (bytes.size() == kCalendarFileBytes) return "";
      return "the copy is " + std::to_string(size) + " bytes, not a whole calendar (" +
             std::to_string(kCalendarFileBytes) + ")";
    case DataFileKind::Colours:
      return IsColourText(bytes) ? "" : "the copy is not a colour file";
    case DataFileKind::None:
      break;
  }
  return "not a data file's name";
}

// The held folder of root, root itself followed where it leads (the
// office's to place) and the folder under it never through a link.
int OpenCopyFolder(const std::string& root, const std::string& folder, FolderHandle& held) {
  std::string real;
  FolderHandle top;
  if (int e = RealPathOf(root, real)) return e;
  if (int e = top.open(real)) return e;
  return held.openIn(top, folder);
}

}  // namespace

KeptCopy ReadKeptCopy(const std::string& root, const std::string& folder,
                          const std::string& name, DataFileKind kind) {
  KeptCopy copy;
  copy.folder = folder;
  copy.name = name;
  FolderHandle held;
  if (int e = OpenCopyFolder(root, folder, held)) {
    copy.error = e;
    copy.refusal = e == ELOOP ? "the backup's folder is a link" : "not in the backup";
    return copy;
  }
  bool found = false;
  for (const std::string& n : held.names())
    if (SameIgnoringCase(n, name)) {
      copy.name = n;
      found = true;
      break;
    }
  if (!found) {
    copy.error = ENOENT;
    copy.refusal = "not in the backup";
    return copy;
  }
  // One byte past a whole file shows a longer one for what it is.
  const size_t limit = std::max<size_t>(kRosterSlots * StudentRecord::kSize, kCalendarFileBytes) + 1;
  copy.error = held.readFile(copy.name, limit, copy.bytes, copy.stamp);
  if (copy.error == ELOOP)
    copy.refusal = "the copy is a link, not a file the program kept";
  else if (copy.error == EINVAL)
    copy.refusal = "the copy is not a regular file";
  else if (copy.error != 0)
    copy.refusal = "the copy cannot be read";
  else
    copy.refusal = WholeOrWhy(copy.bytes, copy.stamp.size, kind);
  if (!copy.refusal.empty()) {
    if (copy.error == 0) copy.error = EINVAL;
    copy.bytes.clear();
  }
  return copy;
}

std::vector<std::string> FoldersHolding(const std::string& root, const std::string& name) {
  std::vector<std::string> holding;
  std::vector<std::string> days = DayFolders(root);
  // A day folder sorts before its moments; newest first, each day's own
  // folder comes after its moments.
  std::stable_sort(days.begin(), days.end(), [](const std::string& a, const std::string& b) {
    const std::string da = a.substr(0, 10), db = b.substr(0, 10);
    if (da != db) return da > db;
    if (a.size() != b.size()) return a.size() > b.size();
    return a > b;
  });
  for (const std::string& day : days) {
    FolderHandle held;
    if (OpenCopyFolder(root, day, held) != 0) continue;
    const std::vector<std::string> names = held.names();
    if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameIgnoringCase(n, name); }))
      holding.push_back(day);
  }
  return holding;
}

std::string TimeOfCopy(const KeptCopy& copy) {
  const std::string& f = copy.folder;
  if (f.size() == 17)
    return f.substr(0, 10) + " " + f.substr(11, 2) + ":" + f.substr(13, 2) + ":" + f.substr(15, 2);
  // A copy written on another day than its folder's (a folder copied
  // from elsewhere) has only its folder's date.
  const std::time_t written = static_cast<std::time_t>(copy.stamp.mtimeSec);
  std::tm local{};
  localtime_r(&written, &local);
  char text[24];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  if (!copy.stamp.exists || f.compare(0, 10, text, 10) != 0) return f + "         ";
  return text;
}

int StudentsIn(const std::string& classBytes) {
  ClassRosterTable roster;
  DecodeClassBytes(classBytes, roster);
  int students = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (roster[slot].inUse()) ++students;
  return students;
}

}  // namespace rq
