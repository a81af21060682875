#include "mass_update_time.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench_keys.h"
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/console/console.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "records/journal.h"
#include "peak_memory.h"
#include "update_floor.h"

namespace rq::bench {

namespace {

using Steady = std::chrono::steady_clock;

constexpr const char* kQuestion = "Do you wish to revise class ";

// Notes when the first and the last class answer are read and when the
// closing reminder waits for its key.
struct TimedKeys : BenchKeys {
  size_t answersFrom = 0, answers = 0;  // the keys that answer the classes
  size_t read = 0;
  Steady::time_point firstAnswer, lastAnswer, reminder;
  int readKey(const Screen& screen) override {
    Steady::time_point now = Steady::now();
    if (read == answersFrom) firstAnswer = now;
    if (read == answersFrom + answers - 1) lastAnswer = now;
    if (read == answersFrom + answers) reminder = now;
    // Every answer is to a class's question: a message met on the way
    // takes a key meant for one, and is named.
    if (read >= answersFrom && read < answersFrom + answers &&
        screen.text().find(kQuestion) == std::string::npos)
      noteUnplanned(screen);
    ++read;
    return BenchKeys::readKey(screen);
  }
};

double Seconds(Steady::time_point a, Steady::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The class files and calendars of from, copied into a folder made afresh,
// and on disk before anything is timed there. Their names, sorted.
std::vector<std::string> CopyClasses(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::remove_all(to, ec);
  std::filesystem::create_directories(to, ec);
  std::vector<std::string> classes = FindFiles("*.g*", from);
  for (const std::string& name : classes) {
    for (const std::string& file : {name, ClassCalendarName(name)})
      std::filesystem::copy_file(from + "/" + file, to + "/" + file, ec);
  }
  ::sync();
  return classes;
}

std::uintmax_t SizeOr0(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

void Say(MassUpdateFigures& f, const std::string& why) {
  std::snprintf(f.why, sizeof f.why, "%s", why.c_str());
}

// The dialogue over every class of the current folder: "S", the calendar,
// 09/14/26 (entry 16) to 09/15/26, then "Y" for the first class and Enter
// for every other, and a key for the reminder.
bool RunDialogue(MassUpdateFigures& f, size_t classes) {
  std::ofstream("BENCH.CAL", std::ios::binary)
      << EncodeCalendar(WeekdaysFrom(DayNumberOfDate(2026, 8, 24)));
  TimedKeys keys;
  keys.pushKeys({key::Down, key::Down, key::Enter, 'B', key::Enter});
  keys.pushKeys(std::vector<int>(15, key::Down));
  keys.pushKeys({key::Enter, key::Down, key::Enter, 'Y'});
  keys.pushKeys(std::vector<int>(classes - 1, key::Enter));
  keys.pushKeys({key::Enter});
  keys.answersFrom = 15 + 5 + 3;
  keys.answers = classes;
  SetDevices(keys);
  ResetPeakResident();
  try {
    MassUpdate();
  } catch (const KeysExhausted&) {
  }
  f.peakKb = PeakResidentKb();
  SetDevices(nullptr, nullptr, nullptr);
  ::unlink("BENCH.CAL");
  if (!keys.why().empty()) {
    Say(f, keys.why());
    return false;
  }
  if (keys.read != keys.answersFrom + keys.answers + 1) {
    Say(f, "the dialogue read " + std::to_string(keys.read) + " keys, not " +
               std::to_string(keys.answersFrom + keys.answers + 1));
    return false;
  }
  f.toLastAnswer = Seconds(keys.firstAnswer, keys.lastAnswer);
  f.withEndFlush = Seconds(keys.firstAnswer, keys.reminder);
  return true;
}

}  // namespace

MassUpdateFigures MeasureMassUpdate(const std::string& district, const std::string& work,
                                    bool updateDays) {
  MassUpdateFigures f;
  const std::string here = WorkingDirectory();
  const std::string copy = work + "/update";
  const std::vector<std::string> classes = CopyClasses(district, copy);
  if (classes.empty() || !ChangeDirectory(copy)) {
    Say(f, "no classes to copy");
    return f;
  }
  if (updateDays) {
    // Each class changed, backed up, journaled and flushed on its own,
    // with no flushing pool; then the day's copies go, so that the
    // dialogue makes the day's first ones.
    BenchKeys keys;
    SetDevices(keys);
    const auto t0 = Steady::now();
    for (const std::string& c : classes) (void)UpdateClassDays(c, "09/14/26", "09/15/26", 'S');
    f.updateDays = Seconds(t0, Steady::now());
    SetDevices(nullptr, nullptr, nullptr);
    if (!keys.why().empty()) f.updateDays = -1;
    std::error_code ec;
    std::filesystem::remove_all(copy + "/.rq-backup", ec);
    std::filesystem::remove(JournalPath("."), ec);
    ::sync();
  }
  const bool ran = RunDialogue(f, classes.size());
  const std::uintmax_t journalBytes = SizeOr0(JournalPath("."));
  (void)ChangeDirectory(here);
  if (!ran) return f;

  // The floors in a copy of their own, with journal lines as long as the
  // run's: two a class, one for its calendar and one for its class file.
  FloorWrite floor;
  floor.folder = work + "/floor";
  floor.classes = CopyClasses(district, floor.folder);
  floor.lineBytes = journalBytes / (2 * classes.size());
  for (size_t threads : FloorThreadCounts()) {
    if (f.floorCount == kMostUpdateFloors) break;
    const size_t i = f.floorCount++;
    f.floorThreads[i] = threads;
    f.flushed[i] = TimeFloorWrite(floor, threads, true);
    f.unflushed[i] = TimeFloorWrite(floor, threads, false);
    if (f.flushed[i] < 0 || f.unflushed[i] < 0) {
      Say(f, "a floor's write failed");
      return f;
    }
    if (f.flushed[i] < f.flushed[f.bestFlushed]) f.bestFlushed = i;
    if (f.unflushed[i] < f.unflushed[f.bestUnflushed]) f.bestUnflushed = i;
  }
  std::error_code ec;
  std::filesystem::remove_all(work, ec);
  f.ok = true;
  return f;
}

}  // namespace rq::bench
