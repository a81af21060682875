/*
 * Lists a folder's class files in grade order and loads one class at a time, turning each failure
 * into a sentence for the caller. LoadClass resets the result, reads the roster, and goes on to
 * the calendar only when the roster was read whole. The two loaders write their outcome into the
 * shared LoadedClass as either a flag or a problem text.
 */
#include "reports/class_loading.h"

#include <algorithm>
#include <cstring>

#include "data/class_file_name.h"
#include "data/name_order.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/folders.h"

namespace rq {

namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
  // An empty folder or "." leaves the name bare, so messages show it without a prefix; "data" and
  // "x" give "data/x".
  return folder.empty() || folder == "." ? name : folder + "/" + name;
}

std::string RecordsText(const FileLoad& load) {
  std::string t = std::to_string(load.records) + " records";
  if (load.result == LoadResult::PartialRecord) t += " and a partial one";
  return t;
}

// Why a file the reader would not take was not read.
std::string WhyUnread(const std::string& path) {
  const FileFacts facts = FactsOf(ResolveName(path));
  if (facts.error) return "missing";
  return facts.ordinary ? "cannot be opened" : "not an ordinary file";
}

// A read error is named with the file, and the export goes on without it.
std::string ReadErrorText(const std::string& path, const FileLoad& load) {
  return "reading " + path + ": " + std::strerror(load.readError);
}

void LoadRoster(const std::string& path, LoadedClass& loaded) {
  const FileLoad load = LoadClassFile(path, loaded.roster, LoadAccess::ReadOnly);
  switch (load.result) {
    case LoadResult::ReadError:
      loaded.problem = "cannot read the class file: " + ReadErrorText(path, load);
      return;
    case LoadResult::Read: loaded.complete = true; return;
    case LoadResult::NotFound: loaded.problem = "cannot read the class file: " + WhyUnread(path); return;
    case LoadResult::Incomplete:
    case LoadResult::PartialRecord: break;
  }
  // With 49 records the text ends "(49 records)"; a count above the roster's slots is not given as
  // a number.
  loaded.problem = "incomplete class file (" +
                   (load.records > kRosterSlots ? std::string("more than 50 records") : RecordsText(load)) +
                   ")";
}

void LoadCalendar(const std::string& path, LoadedClass& loaded) {
  const std::string name = BaseName(path);
  const FileLoad load = LoadCalendarFile(path, loaded.calendar, LoadAccess::ReadOnly);
  if (load.result == LoadResult::ReadError) {
    loaded.calendarProblem = "cannot read the class calendar " + name + ": " + ReadErrorText(path, load);
    return;
  }
  if (load.result == LoadResult::PartialRecord) {
    loaded.calendarProblem = "damaged class calendar " + name + " (" + RecordsText(load) + ")";
    return;
  }
  // Any other result, Incomplete among them, counts as having a calendar.
  if (load.result != LoadResult::NotFound) {
    loaded.haveCalendar = true;
    return;
  }
  // The word is compared below, so rewording "missing" in WhyUnread would report an absent
  // calendar as unreadable.
  const std::string why = WhyUnread(path);
  loaded.calendarProblem = why == "missing" ? "no class calendar " + name
                                            : "cannot read the class calendar " + name + ": " + why;
}

}  // namespace

std::vector<DistrictClassFile> DistrictClassFiles(const std::string& folder) {
  std::vector<DistrictClassFile> out;
  // The mask is wider than the grade codes; a file whose grade comes back as 0 is left out.
  for (const std::string& file : FindFiles("*.g*", folder))
    if (int g = GradeLevelOfClassFile(file)) out.push_back({file, g});
  std::sort(out.begin(), out.end(), [](const DistrictClassFile& a, const DistrictClassFile& b) {
    return a.grade != b.grade ? a.grade < b.grade : NameBefore(a.name, b.name);
  });
  return out;
}

void LoadClass(const std::string& folder, const std::string& classFile, LoadedClass& loaded) {
  // The loaders set only the flag or text of their own outcome, so a reused object would otherwise
  // keep the previous class's.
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
