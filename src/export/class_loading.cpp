/*
 * Lists a folder's class files by grade level and loads one class with its calendar into a
 * LoadedClass. A file that cannot be read or has the wrong size is told as text in that struct, so
 * the caller can go on to the next class. The roster comes first, and the calendar is tried only
 * when the roster is whole. Both are read up to a limit and judged by the size obtained before
 * anything is decoded.
 */
#include "export/class_loading.h"

#include <sys/stat.h>

#include <algorithm>

#include "data/class_file_name.h"
#include "platform/file_names.h"
#include "platform/file_reading.h"
#include "platform/folders.h"
#include "platform/run_time_error.h"

namespace rq {

namespace {

constexpr size_t kClassFileBytes = kRosterSlots * StudentRecord::kSize;
constexpr size_t kCalendarBytes = kCalendarEntries * CalendarEntry::kSize;

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : folder + "/" + name;
}

// With records of 100 bytes, 250 bytes give "2 records and a partial one".
std::string RecordsText(size_t bytes, size_t recordSize) {
  std::string t = std::to_string(bytes / recordSize) + " records";
  if (bytes % recordSize != 0) t += " and a partial one";
  return t;
}

// Why a file the reader would not take was not read.
std::string WhyUnread(const std::string& path) {
  struct stat st{};
  // LoadCalendar compares the reason with this exact word to choose its message, so the two must
  // change together.
  if (::stat(ResolveName(path).c_str(), &st) != 0) return "missing";
  return S_ISREG(st.st_mode) ? "cannot be opened" : "not an ordinary file";
}

// The first limit bytes of an ordinary file; false with the reason when it
// cannot be read, a read error included (the export goes on without it).
bool ReadStart(const std::string& path, size_t limit, std::string& bytes, std::string& why) {
  try {
    if (ReadWholeFile(path, bytes, limit)) return true;
    why = WhyUnread(path);
  } catch (const RunTimeStop& stop) {
    why = stop.what();
  }
  return false;
}

void LoadRoster(const std::string& path, LoadedClass& loaded) {
  std::string bytes, why;
  // One byte more than a class tells a longer file from a whole one.
  if (!ReadStart(path, kClassFileBytes + 1, bytes, why)) {
    loaded.problem = "cannot read the class file: " + why;
    return;
  }
  // The read stops one byte past a whole class, so the true length of a longer file is unknown
  // here and its message gives no count.
  if (bytes.size() != kClassFileBytes) {
    loaded.problem = "incomplete class file (" +
                     (bytes.size() > kClassFileBytes
                          ? std::string("more than 50 records")
                          : RecordsText(bytes.size(), StudentRecord::kSize)) +
                     ")";
    return;
  }
  DecodeClassBytes(bytes, loaded.roster, path);
  loaded.complete = true;
}

void LoadCalendar(const std::string& path, LoadedClass& loaded) {
  const std::string name = BaseName(path);
  std::string bytes, why;
  // Past 255 records nothing is read, a partial record there included.
  if (!ReadStart(path, kCalendarBytes, bytes, why)) {
    loaded.calendarProblem = why == "missing" ? "no class calendar " + name
                                              : "cannot read the class calendar " + name + ": " + why;
    return;
  }
  // A calendar may hold fewer records than the table; only a size that is not a multiple of the
  // record size is refused.
  if (bytes.size() % CalendarEntry::kSize != 0) {
    loaded.calendarProblem = "damaged class calendar " + name + " (" +
                             RecordsText(bytes.size(), CalendarEntry::kSize) + ")";
    return;
  }
  DecodeCalendar(bytes, loaded.calendar, path);
  loaded.haveCalendar = true;
}

}  // namespace

std::vector<DistrictClassFile> DistrictClassFiles(const std::string& folder) {
  std::vector<DistrictClassFile> out;
  // The mask is only a first sieve: a name whose extension is no grade code gives 0 and is
  // dropped.
  for (const std::string& file : FindFiles("*.g*", folder))
    if (int g = GradeLevelOfClassFile(file)) out.push_back({file, g});
  std::sort(out.begin(), out.end(), [](const DistrictClassFile& a, const DistrictClassFile& b) {
    return a.grade != b.grade ? a.grade < b.grade : a.name < b.name;
  });
  return out;
}

void LoadClass(const std::string& folder, const std::string& classFile, LoadedClass& loaded) {
  // One LoadedClass can serve class after class, since flags and texts are reset here. The tables
  // are not, so roster counts only while complete is true, and calendar only while haveCalendar
  // is.
  loaded.complete = false;
  loaded.problem.clear();
  loaded.haveCalendar = false;
  loaded.calendarProblem.clear();
  const std::string path = InFolder(folder, classFile);
  LoadRoster(path, loaded);
  if (!loaded.complete) return;
  LoadCalendar(ClassCalendarName(path), loaded);
}

}  // namespace rq
