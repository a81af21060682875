#include "mass_update_time.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "calendar/calendar_procedures.h"
#include "calendar/weekday_calendar.h"
#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "platform/console.h"
#include "platform/folders.h"
#include "platform/headless.h"
#include "platform/keys.h"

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

}  // namespace

MassUpdateFigures MeasureMassUpdate(int classes) {
  MassUpdateFigures f;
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

  // The floor: each class file read and written again beside itself, then
  // renamed over the old one, with no flush.
  std::vector<std::string> files = FindFiles("*.g*", ".");
  Steady::time_point t0 = Steady::now();
  for (const std::string& file : files) {
    std::string bytes = Bytes(file);
    std::string temporary = ".bench-" + file;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return f;
    bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) return f;
  }
  f.noFlush = Seconds(t0, Steady::now());
  f.ok = true;
  return f;
}

}  // namespace rq::bench
