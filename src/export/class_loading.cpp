#include "export/class_loading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_names.h"
#include "platform/folders.h"
#include "platform/unique_fd.h"
#include "ui/tables.h"

namespace rq {

namespace {

constexpr size_t kClassFileBytes = kRosterSlots * StudentRecord::kSize;
constexpr size_t kCalendarBytes = kCalendarEntries * CalendarEntry::kSize;

std::string inFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : folder + "/" + name;
}

// Opens an ordinary file for reading without blocking on a pipe or a
// device that only looks like a file, and tells its size.
bool openOrdinary(const std::string& path, UniqueFd& file, off_t& size, std::string& why) {
  file.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) {
    why = errno == ENOENT ? "missing" : std::strerror(errno);
    return false;
  }
  struct stat st{};
  if (::fstat(file.get(), &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "not an ordinary file";
    return false;
  }
  size = st.st_size;
  return true;
}

// Reads up to n bytes from the start; fewer when the file is shorter now.
bool readStart(const UniqueFd& file, size_t n, std::string& out, std::string& why) {
  out.resize(n);
  size_t used = 0;
  while (used < n) {
    ssize_t got = ::pread(file.get(), out.data() + used, n - used, static_cast<off_t>(used));
    if (got < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  out.resize(used);
  return true;
}

std::string recordsText(size_t bytes, size_t recordSize) {
  std::string t = std::to_string(bytes / recordSize) + " records";
  if (bytes % recordSize != 0) t += " and a partial one";
  return t;
}

void loadRoster(const std::string& path, LoadedClass& loaded) {
  UniqueFd file;
  off_t size = 0;
  std::string why;
  if (!openOrdinary(path, file, size, why)) {
    loaded.problem = "cannot read the class file: " + why;
    return;
  }
  // Only a file of exactly 50 records is a class; a longer one is not read.
  if (static_cast<size_t>(size) != kClassFileBytes) {
    loaded.problem = "incomplete class file (" + recordsText(static_cast<size_t>(size), StudentRecord::kSize) + ")";
    return;
  }
  std::string bytes;
  if (!readStart(file, kClassFileBytes, bytes, why)) {
    loaded.problem = "cannot read the class file: " + why;
    return;
  }
  if (bytes.size() != kClassFileBytes) {
    loaded.problem = "incomplete class file (" + recordsText(bytes.size(), StudentRecord::kSize) + ")";
    return;
  }
  DecodeClassBytes(bytes, loaded.roster, path);
  loaded.complete = true;
}

void loadCalendar(const std::string& path, LoadedClass& loaded) {
  UniqueFd file;
  off_t size = 0;
  std::string why;
  const std::string name = baseName(path);
  if (!openOrdinary(resolveName(path), file, size, why)) {
    loaded.calendarProblem = why == "missing" ? "no class calendar " + name
                                              : "cannot read the class calendar " + name + ": " + why;
    return;
  }
  // A partial record is a damaged file; past 255 records nothing is read.
  std::string bytes;
  if (static_cast<size_t>(size) % CalendarEntry::kSize != 0 &&
      static_cast<size_t>(size) < kCalendarBytes) {
    loaded.calendarProblem = "damaged class calendar " + name + " (" +
                             recordsText(static_cast<size_t>(size), CalendarEntry::kSize) + ")";
    return;
  }
  if (!readStart(file, kCalendarBytes, bytes, why)) {
    loaded.calendarProblem = "cannot read the class calendar " + name + ": " + why;
    return;
  }
  bytes.resize(bytes.size() - bytes.size() % CalendarEntry::kSize);
  DecodeCalendar(bytes, loaded.calendar, path);
  loaded.haveCalendar = true;
}

}  // namespace

std::vector<DistrictClassFile> DistrictClassFiles(const std::string& folder) {
  std::vector<DistrictClassFile> out;
  for (const std::string& file : findFiles("*.g*", folder)) {
    size_t dot = file.rfind('.');
    if (dot == std::string::npos) continue;
    std::string ext = toUpper(file.substr(dot + 1));
    for (size_t g = 0; g < GradeLevelTable.size(); ++g)
      if (ext == toUpper(GradeLevelTable[g].code)) {
        out.push_back({file, static_cast<int>(g + 1)});
        break;
      }
  }
  std::sort(out.begin(), out.end(), [](const DistrictClassFile& a, const DistrictClassFile& b) {
    return a.grade != b.grade ? a.grade < b.grade : a.name < b.name;
  });
  return out;
}

void LoadClass(const std::string& folder, const std::string& classFile, LoadedClass& loaded) {
  loaded.complete = false;
  loaded.problem.clear();
  loaded.haveCalendar = false;
  loaded.calendarProblem.clear();
  const std::string path = inFolder(folder, classFile);
  loadRoster(path, loaded);
  if (!loaded.complete) return;
  loadCalendar(ClassCalendarName(path), loaded);
}

}  // namespace rq
