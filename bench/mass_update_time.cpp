#include "mass_update_time.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "calendar/calendar_procedures.h"
#include "calendar/weekday_calendar.h"
#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/console/console.h"
#include "platform/files/folders.h"
#include "support/headless.h"
#include "platform/console/keys.h"
#include "records/backups.h"
#include "records/journal.h"

namespace rq::bench {

namespace {

using Steady = std::chrono::steady_clock;

// Notes when the first and the last class answer are read and when the
// closing reminder waits for its key.
struct TimedKeys : HeadlessBackend {
  size_t answersFrom = 0, answers = 0;  // the keys that answer the classes
  size_t read = 0;
  Steady::time_point firstAnswer, lastAnswer, reminder;
  int readKey(const Screen& screen) override {
    Steady::time_point now = Steady::now();
    if (read == answersFrom) firstAnswer = now;
    if (read == answersFrom + answers - 1) lastAnswer = now;
    if (read == answersFrom + answers) reminder = now;
    ++read;
    return HeadlessBackend::readKey(screen);
  }
};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

double Seconds(Steady::time_point a, Steady::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Writes bytes to a new file through a temporary one beside it, linked in
// under its name, as a backup copy is made.
bool WriteCopy(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::string temporary = folder + "/.bench-copy";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  written = written && ::link(temporary.c_str(), (folder + "/" + name).c_str()) == 0;
  ::unlink(temporary.c_str());
  return written;
}

// Writes bytes over a file through a temporary one renamed over it.
bool Rewrite(const std::string& file, const std::string& bytes) {
  const std::string temporary = ".bench-" + file;
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return written && ::rename(temporary.c_str(), file.c_str()) == 0;
}

bool AppendLine(const std::string& journal, const std::string& line) {
  int fd = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  return written;
}

}  // namespace

MassUpdateFigures MeasureMassUpdate(int classes) {
  MassUpdateFigures f;
  // The run makes the day's first backup copy of every class file and
  // calendar, as the first change of a day does.
  const std::string backups = BackupRoot(".");
  const std::string today = backups + "/" + DayFolderName(std::time(nullptr));
  std::filesystem::remove_all(today);
  const std::string journal = JournalPath(".");
  const auto journalBefore = std::filesystem::exists(journal) ? std::filesystem::file_size(journal) : 0;

  // The master calendar the run is asked for: the synthetic district's year.
  std::ofstream("BENCH.CAL", std::ios::binary)
      << EncodeCalendar(WeekdaysFrom(DayNumberOfDate(2026, 8, 24)));
  TimedKeys keys;
  // "S", the calendar, 09/14/26 (entry 16) to 09/15/26, then "Y" for the
  // first class and Enter for every other, and a key for the reminder.
  keys.pushKeys({key::Down, key::Down, key::Enter, 'B', key::Enter});
  keys.pushKeys(std::vector<int>(15, key::Down));
  keys.pushKeys({key::Enter, key::Down, key::Enter, 'Y'});
  keys.pushKeys(std::vector<int>(static_cast<size_t>(classes - 1), key::Enter));
  keys.pushKeys({key::Enter});
  keys.answersFrom = 15 + 5 + 3;
  keys.answers = static_cast<size_t>(classes);
  SetDevices(keys);
  MassUpdate();
  SetDevices(nullptr, nullptr, nullptr);
  ::unlink("BENCH.CAL");
  if (keys.read != keys.answersFrom + keys.answers + 1) return f;
  f.toLastAnswer = Seconds(keys.firstAnswer, keys.lastAnswer);
  f.withEndFlush = Seconds(keys.firstAnswer, keys.reminder);
  std::vector<std::string> files = FindFiles("*.g*", ".");
  // Two journal lines a class, one for its file and one for its calendar,
  // as long as the run's were.
  const auto journalAdded = std::filesystem::file_size(journal) - journalBefore;
  const std::string line(journalAdded / (2 * files.size()) - 1, 'j');

  // The floor: every file the run wrote, written the same way with no
  // flush: each class's calendar and class file read, a backup copy of
  // each made through a temporary file linked in, a journal line for each
  // appended, and each rewritten beside itself and renamed over the old.
  const std::string copies = backups + "/bench-floor";
  std::filesystem::remove_all(copies);
  std::filesystem::create_directories(copies);
  Steady::time_point t0 = Steady::now();
  for (const std::string& file : files) {
    const std::string calendar = ClassCalendarName(file);
    const std::string calendarBytes = Bytes(calendar), bytes = Bytes(file);
    if (!WriteCopy(copies, calendar, calendarBytes) || !AppendLine(journal, line + "\n") ||
        !Rewrite(calendar, calendarBytes) || !WriteCopy(copies, file, bytes) ||
        !AppendLine(journal, line + "\n") || !Rewrite(file, bytes))
      return f;
  }
  f.noFlush = Seconds(t0, Steady::now());
  std::filesystem::remove_all(copies);
  f.ok = true;
  return f;
}

}  // namespace rq::bench
