/*
 * Lays a district of class files and calendars on disk, reads folders back as maps from path to
 * bytes, and checks such maps against the journal and the day's backups. A separate log collects
 * each version that a rename put in place: RenamedVersions notes the renames, LogVersion appends
 * the records and ReadVersions parses them. Names are relative paths throughout, so maps and log
 * can be matched by key.
 */
#include "support/stop_district.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/files/replacing_save.h"
#include "records/backups.h"
#include "records/journal.h"
#include "records/restore.h"
#include "support/district.h"
#include "support/test_support.h"

namespace rq::test {

namespace fs = std::filesystem;

// Pads to two digits: 7 gives CLASS07.GR1 and 12 gives CLASS12.GR1.
std::string ClassName(int i) {
  return "CLASS" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".GR1";
}

std::vector<std::string> ClassesAndCalendars(int classes) {
  std::vector<std::string> names;
  for (int i = 1; i <= classes; ++i) {
    names.push_back(ClassName(i));
    names.push_back(ClassCalendarName(ClassName(i)));
  }
  return names;
}

std::string CalendarBytes() {
  return EncodeCalendar(WeekdaysFrom(DayNumberOfDate(2026, 8, 24)));
}

std::string ClassBytesOfAnn(const std::string& lastName) {
  StudentRecord s{};
  s.firstName.set("ANN");
  s.lastName.set(lastName);
  s.sex.set("F");
  s.attendanceCode.set("N");
  s.dayCodes.set(std::string(254, ' '));
  return ClassBytes(ClassOf(std::vector<StudentRecord>(kRosterSlots, s)));
}

void LayDistrict(const std::string& dir, int classes) {
  const std::string calendar = CalendarBytes();
  for (int i = 1; i <= classes; ++i) {
    // The number in the last name gives each class file bytes of its own, so one class's data
    // under another's name is noticed.
    WriteFile(dir + "/" + ClassName(i), ClassBytesOfAnn("ADAMS" + std::to_string(i)));
    WriteFile(dir + "/" + ClassCalendarName(ClassName(i)), calendar);
  }
  WriteFile(dir + "/FALL26.CAL", calendar);
  WriteFile(dir + "/RQ_COLORS.DAT", "15\r\n0\r\n14\r\n1\r\n15\r\n4\r\n");
}

void LayTodaysBackupOfClass01(const std::string& dir) {
  const std::string day = dir + "/.rq-backup/" + DayFolderName(std::time(nullptr));
  fs::create_directories(day);
  WriteFile(day + "/CLASS01.GR1", ClassBytesOfAnn("BACKEDUP"));
  std::string calendar = CalendarBytes();
  calendar[1] = '1';
  WriteFile(day + "/CLASS01.CR1", calendar);
}

void RestoreClass01FromToday() {
  RestoreOptions options;
  options.day = DayFolderName(std::time(nullptr));
  options.files = {"CLASS01.GR1"};
  std::ostringstream out, err;
  // Stopped partway on purpose: the files, not the status, are judged.
  (void)RestoreFiles(options, out, err);
}

std::vector<int> Keys(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<int> Text(const std::string& text) {
  std::vector<int> out;
  // Through unsigned char, a byte above 127 stays a positive key code.
  for (char c : text) out.push_back(static_cast<unsigned char>(c));
  return out;
}

std::map<std::string, std::string> FilesIn(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    // With position 0, rfind can match only at the start, which makes it a test for a prefix.
    if (name.rfind(kTempPrefix, 0) == 0 || name.rfind(".rq-lock-", 0) == 0 || name == kJournalName ||
        e.path().parent_path().filename() == ".rq-renames" ||
        e.path().parent_path().filename() == ".rq-new-classes")
      continue;
    // Forward slashes on every platform, so the backup test below and the keys in other maps
    // match.
    const std::string path = fs::relative(e.path(), dir).generic_string();
    if (path.rfind(".rq-backup/", 0) == 0) continue;
    files[path] = ReadFile(e.path().string());
  }
  return files;
}

std::map<std::string, std::string> BackupsIn(const std::string& dir, std::set<std::string>* left) {
  std::map<std::string, std::string> files;
  const fs::path root = fs::path(dir) / kBackupFolderName;
  // The iterator throws on a missing folder; a district without backups gives an empty map
  // instead.
  if (!fs::exists(root)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    // The mark of a folder the program made is no copy.
    if (!e.is_regular_file() || e.path().filename() == kBackupFolderMark) continue;
    const std::string path = fs::relative(e.path(), dir).generic_string();
    // Temporaries never enter the returned map, even when the caller passes no set for them.
    if (e.path().filename().string().rfind(kTempPrefix, 0) == 0) {
      if (left) left->insert(path);
    } else {
      files[path] = ReadFile(e.path().string());
    }
  }
  return files;
}

std::set<std::string> JournalledFiles(const std::string& dir) {
  std::set<std::string> named;
  std::string journal = test::ReadFile(dir + "/" + kJournalName);
  // Keeps the text up to the last newline: "A\nB\nhal" becomes "A\nB\n". Without a newline,
  // nothing is kept.
  journal.erase(journal.rfind('\n') == std::string::npos ? 0 : journal.rfind('\n') + 1);
  std::istringstream lines(journal);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
    // getline yields no field after a final comma, so "a,b," would give two. The empty third is
    // added because the last two columns are counted from the end.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    // time, user, machine, procedure, file come first; old and new last.
    if (fields.size() < 11) continue;
    // In a line of 11 fields these are indexes 4, 9 and 10. An empty column puts an empty name in
    // the set.
    named.insert(fields[4]);
    named.insert(fields[fields.size() - 2]);
    named.insert(fields.back());
  }
  return named;
}

std::vector<std::string> ChangesWithoutRecords(const std::string& dir,
                                               const std::map<std::string, std::string>& before,
                                               const std::map<std::string, std::string>& now) {
  std::vector<std::string> lacks;
  const std::string journalPath = dir + "/" + kJournalName;
  const std::string journal = fs::exists(journalPath) ? ReadFile(journalPath) : "";
  const std::string copies = dir + "/" + kBackupFolderName + "/" + DayFolderName(std::time(nullptr));
  for (const auto& [n, bytes] : now) {
    const auto old = before.find(n);
    // Passes over new files, unchanged ones and those in subfolders. A file that is gone from now
    // is not visited at all.
    if (old == before.end() || old->second == bytes || n.find('/') != std::string::npos) continue;
    // The commas on both sides match a whole field, so a name that is part of a longer one does
    // not count.
    if (journal.find("," + n + ",") == std::string::npos) lacks.push_back(n + " changed without its journal line");
    // The copy must hold the bytes from before the change; one with the new bytes counts as
    // lacking.
    if (!fs::exists(copies + "/" + n) || ReadFile(copies + "/" + n) != old->second)
      lacks.push_back(n + " changed without its backup copy");
  }
  return lacks;
}

void LogVersion(const std::string& log, const std::string& path) {
  std::error_code ec;
  const std::string name = fs::relative(fs::absolute(path), fs::current_path(), ec).generic_string();
  const std::string bytes = ReadFile(path);
  // The size goes before the bytes because the bytes may themselves contain NUL, so no end mark
  // could be relied on.
  std::ofstream(log, std::ios::binary | std::ios::app) << name << '\0' << bytes.size() << '\0' << bytes;
}

// A thread's pending rename is logged and erased before a new one is noted. In the other order,
// two renames in a row would overwrite the first path and lose its version.
void RenamedVersions::operation(FileOperation op, const std::string& path) {
  if (log_.empty()) return;
  const auto mine = renamed_.find(std::this_thread::get_id());
  if (mine != renamed_.end()) {
    if (fs::exists(mine->second)) LogVersion(log_, mine->second);
    renamed_.erase(mine);
  }
  if (op == FileOperation::Rename) renamed_[std::this_thread::get_id()] = path;
}

// A thread's last rename has no later operation to log it, so it is picked up here. The map has no
// lock of its own.
void RenamedVersions::finish() {
  for (const auto& [thread, path] : renamed_)
    if (!log_.empty() && fs::exists(path)) LogVersion(log_, path);
  renamed_.clear();
}

std::map<std::string, std::set<std::string>> ReadVersions(const std::string& log) {
  std::map<std::string, std::set<std::string>> versions;
  const std::string all = ReadFile(log);
  size_t at = 0;
  // For "A.CAL", NUL, "3", NUL, "abc", the name ends at 5 and the size at 7, so the bytes start at
  // 8 and the next record at 11.
  while (at < all.size()) {
    const size_t nameEnd = all.find('\0', at);
    const size_t sizeEnd = all.find('\0', nameEnd + 1);
    const size_t size = std::stoul(all.substr(nameEnd + 1, sizeEnd - nameEnd - 1));
    // The set keeps equal versions of a file once, however often they were saved.
    versions[all.substr(at, nameEnd - at)].insert(all.substr(sizeEnd + 1, size));
    at = sizeEnd + 1 + size;
  }
  return versions;
}

}  // namespace rq::test
