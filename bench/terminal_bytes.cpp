#include "terminal_bytes.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <deque>
#include <memory>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/console/console.h"
#include "support/headless.h"
#include "platform/console/keys.h"
#include "platform/console/posix/terminal_backend.h"
#include "print/file_printer.h"
#include "print/printer_device.h"
#include "reports/report_procedures.h"

namespace rq::bench {

namespace {

// Keys from a list, screens through a real terminal backend on a pty.
class ScriptedTerminal : public Display, public Input, public Clock {
 public:
  ScriptedTerminal(TerminalBackend& term, int master, std::vector<int> keys)
      : term_(term), master_(master), keys_(keys.begin(), keys.end()) {}

  void present(const Screen& s) override { term_.present(s); }
  void flush(const Screen& s) override { term_.flush(s); }
  int readKey(const Screen& s) override {
    term_.flush(s);
    bytesAtKey.push_back(drain());
    if (keys_.empty()) throw KeysExhausted();
    int k = keys_.front();
    keys_.pop_front();
    return k;
  }
  bool keyWaiting() override { return !keys_.empty(); }
  void discardTypeahead() override {}
  void pause(int) override {}
  void tone(int, int) override {}
  int64_t nowMs() override { return term_.nowMs(); }
  bool monochrome() const override { return term_.monochrome(); }

  size_t drain() {
    size_t total = 0;
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      total += static_cast<size_t>(n);
    }
    return total;
  }

  std::vector<size_t> bytesAtKey;

 private:
  TerminalBackend& term_;
  int master_;
  std::deque<int> keys_;
};

struct Pty {
  int master = -1, slave = -1;
  Pty() {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    if (::openpty(&master, &slave, nullptr, nullptr, &ws) != 0) master = slave = -1;
    if (master >= 0) ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
  }
};

std::unique_ptr<TerminalBackend> OpenOn(Pty& pty, std::string& why) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  if (pty.master < 0) {
    why = "no pseudo-terminal";
    return nullptr;
  }
  TerminalOptions o;
  o.inFd = o.outFd = pty.slave;
  o.termType = "xterm-256color";
  o.catchSignals = false;
  return TerminalBackend::open(o, why);
}

void LayClass(const std::string& path) {
  SchoolCalendarTable cal = WeekdaysFrom(DayNumberOfDate(2026, 8, 24));
  StudentRecord s{};
  s.lastName.set("ADAMS");
  s.firstName.set("ANN");
  s.sex.set("F");
  s.attendanceCode.set("N");
  s.dayCodes.set(std::string(254, ' '));
  std::string bytes;
  for (int i = 0; i < kRosterSlots; ++i) bytes += EncodeStudent(s);
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  std::string c = EncodeCalendar(cal);
  f = std::fopen(ClassCalendarName(path).c_str(), "wb");
  std::fwrite(c.data(), 1, c.size(), f);
  std::fclose(f);
}

// Runs procedure in dir with its keys, its screens going through a terminal
// backend on a pseudo-terminal. Returns the bytes drawn before each key was
// read; empty, with why said, when it could not run.
std::vector<size_t> BytesBeforeKeys(const std::string& dir, void (*procedure)(),
                                    std::vector<int> keys, std::string& why) {
  if (::chdir(dir.c_str()) != 0) {
    why = "cannot enter " + dir;
    return {};
  }
  Pty pty;
  auto term = OpenOn(pty, why);
  if (!term) return {};
  ScriptedTerminal scripted(*term, pty.master, std::move(keys));
  Console old = TheConsole();
  SetDevices(scripted);
  TheScreen() = Screen{};
  TheScreen().setCursorShape(CursorShape::Hidden);  // as the program keeps it
  try {
    procedure();
    scripted.readKey(TheScreen());  // what the end drew
  } catch (const KeysExhausted&) {
  }
  SetDevices(old.display, old.input, old.clock);
  term->shutdown();
  return scripted.bytesAtKey;
}

// The screen drawn before key step of the script and what that key drew.
TerminalFigures StepOf(const std::vector<size_t>& bytes, size_t step, const char* missed,
                       std::string why) {
  TerminalFigures out;
  out.why = why;
  if (bytes.size() <= step + 1) {
    if (out.why.empty()) out.why = missed;
    return out;
  }
  out.fullPaintBytes = bytes[step];
  out.stepBytes = bytes[step + 1];
  out.ok = true;
  return out;
}

}  // namespace

TerminalFigures MeasureGridStep(const std::string& dir) {
  LayClass(dir + "/ONE.GR1");
  // September, first grade, the class (the last entry of the browser),
  // the first student, then one step right (key 7).
  std::string why;
  std::vector<size_t> bytes =
      BytesBeforeKeys(dir, NormalUpdate,
                      {'S', key::Enter, 'F', key::Enter, key::End, key::Enter, key::Enter,
                       key::Right, key::Esc, key::Enter},
                      why);
  return StepOf(bytes, 7, "the weekly update did not reach its grid", why);
}

TerminalFigures MeasureBrowserStep(const std::string& dir) {
  for (int i = 0; i < 20; ++i) LayClass(dir + "/CLASS" + std::to_string(10 + i) + ".GR1");
  // September, first grade, then the browser's highlight one file down (key 4).
  std::string why;
  std::vector<size_t> bytes =
      BytesBeforeKeys(dir, ClassSummaryFlow,
                      {'S', key::Enter, 'F', key::Enter, key::Down, key::Esc, key::Esc, key::Esc,
                       key::Esc},
                      why);
  return StepOf(bytes, 4, "the class summary did not reach its class picker", why);
}

TerminalFigures MeasureMassUpdateStep(const std::string& dir) {
  constexpr int kClasses = 20;
  for (int i = 0; i < kClasses; ++i) LayClass(dir + "/CLASS" + std::to_string(10 + i) + ".GR1");
  {
    std::string c = EncodeCalendar(WeekdaysFrom(DayNumberOfDate(2026, 8, 24)));
    FILE* f = std::fopen((dir + "/BENCH.CAL").c_str(), "wb");
    std::fwrite(c.data(), 1, c.size(), f);
    std::fclose(f);
  }
  // "S", the calendar, the first two days, "Y" for the first class and
  // Enter for the others, a key for the reminder.
  std::vector<int> keys = {key::Down, key::Down, key::Enter, 'B', key::Enter, key::Enter,
                           key::Enter, 'Y'};
  const size_t firstAnswer = keys.size() - 1;
  for (int i = 1; i < kClasses; ++i) keys.push_back(key::Enter);
  keys.push_back(key::Enter);
  std::string why;
  std::vector<size_t> bytes = BytesBeforeKeys(dir, MassUpdate, keys, why);
  // What one class drew, from its answer to the next class's question: the
  // middle answer's step.
  return StepOf(bytes, firstAnswer + kClasses / 2, "the mass update did not reach its classes", why);
}

size_t DistrictSummaryBytes(const std::string& dir, std::string& why) {
  // What is printed does not count here, only what reaches the terminal.
  SetPrinterDevice(std::make_unique<FilePrinter>("/dev/null"));
  size_t total = 0;
  for (size_t b : BytesBeforeKeys(dir, DistrictSummary, {'S', key::Enter}, why)) total += b;
  return total;
}

}  // namespace rq::bench
