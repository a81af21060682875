// What the records tests share: a folder of their own, a fixed day, and
// reading back a day's backup.
#pragma once
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/mount.h>
#endif

#include <cstdlib>
#include <ctime>
#include <string>

#include "data/class_file.h"
#include "records/backups.h"
#include "support/test_support.h"

namespace rq::test {

// Noon of 2026-12-20, local time: a day, not a moment near midnight.
inline std::time_t NoonOf(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// A whole class file with students in its first slots.
inline std::string ClassBytesWith(int students) {
  ClassRosterTable roster;
  BlankRoster(roster);
  roster.RecordCount = kRosterSlots;
  for (int slot = 1; slot <= students; ++slot) {
    roster[slot].lastName.set("STUDENT" + std::to_string(slot));
    roster[slot].firstName.set("ANN");
  }
  return ClassFileBytes(roster);
}

class RecordsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ::unsetenv("RQ_BACKUP_DIR");
    ::unsetenv("RQ_BACKUP_DAYS");
  }
  void TearDown() override {
    ::unsetenv("RQ_BACKUP_DIR");
    ScreenTest::TearDown();
  }
  // The path of a file in a day's backup folder of the current folder.
  static std::string Backup(const std::string& day, const std::string& name) {
    return BackupRoot(".") + "/" + day + "/" + name;
  }
  const std::time_t today = NoonOf(2026, 12, 20);
};

// A small tmpfs under dir for the test's lifetime (needs root; never on
// Windows, whose full disk is tested in its platform tests).
struct SmallDisk {
  std::string path;
  bool mounted = false;
  SmallDisk(const std::string& dir, [[maybe_unused]] const char* size) : path(dir + "/small") {
    ::mkdir(path.c_str(), 0755);
#ifndef _WIN32
    mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, size) == 0;
#endif
  }
  ~SmallDisk() {
#ifndef _WIN32
    if (mounted) ::umount2(path.c_str(), MNT_DETACH);
#endif
  }
};

}  // namespace rq::test
