// Driving the attendance procedures headless: class and calendar files on
// disk in the test's folder and the keys that reach them.
#pragma once
#include <string>
#include <vector>

#include "attendance_fixtures.h"
#include "platform/console/keys.h"
#include "support/test_support.h"

namespace rq::test {

class AttendanceFlow : public ScreenTest {
 protected:
  static constexpr const char* kClass = "SMITH.GR1";
  static constexpr const char* kCalendar = "SMITH.CR1";

  void writeClass(const ClassRosterTable& c, const std::string& name = kClass) {
    WriteFile(name, ClassBytes(c));
  }
  void writeCalendar(const SchoolCalendarTable& t, const std::string& name = kCalendar) {
    WriteCalendarFile(name, t);
  }
  ClassRosterTable classOnDisk() const { return ClassInFile(kClass); }

  // Grade level gr1 by its hot letter, then the one class file (the
  // browser lists ".." first).
  void pickGr1AndClass() { keys({'f', key::Enter, key::Down, key::Enter}); }
  void downTimes(int n) {
    for (int i = 0; i < n; ++i) keys({key::Down});
  }

  // True when text stood at (col, row) on a screen seen at some key.
  bool seenAt(int col, int row, const std::string& text) const {
    auto at = [&](const std::string& screenText) {
      size_t start = static_cast<size_t>(row - 1) * 81 + static_cast<size_t>(col - 1);
      return screenText.compare(start, text.size(), text) == 0;
    };
    for (const auto& s : backend.screensAtKeys())
      if (at(s)) return true;
    return at(screenText());
  }
};

}  // namespace rq::test
