// Error Recovery, restore from Backup in the real RQ binary on a real
// terminal (tmux): an erased class picked from the backups comes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "records/record_change.h"
#include "support/district.h"
#include "support/test_support.h"
#include "support/tmux_session.h"

namespace rq {
namespace {

TEST(RestoreTmux, AnErasedClassComesBackFromTheMenu) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal run is not tested";
  const std::string dir = test::MakeTempDir();
  StudentRecord amy = BlankStudent();
  amy.lastName.set("ADAMS");
  // The calendar passed to WriteClassFile puts SMITH.CR1 beside the class file; without it the
  // loop's remove of that name would fail.
  const SchoolCalendarTable calendar = test::CalendarOfDates({"09/01/93", "09/02/93"});
  test::WriteClassFile(dir + "/SMITH.GR1", {amy}, &calendar);
  const std::string classBytes = test::ReadFile(dir + "/SMITH.GR1");
  for (const char* name : {"/SMITH.GR1", "/SMITH.CR1"}) {
    // Recorded while the file is still on disk: once it is removed, nothing is left to copy.
    ASSERT_EQ(RecordChange({procedure_name::Erase, dir + name, {}, true}), 0);
    ASSERT_EQ(std::remove((dir + name).c_str()), 0);
  }
  {
    // The inner scope ends the session before its folder is removed.
    test::TmuxSession s(test::ProgramIn(dir, RQ_BINARY));
    // An empty result means every step's screen appeared. After the restore, six spaces must
    // follow "1 copy", where the erased row had five and then "(erased)", so the match fails while
    // the mark remains.
    EXPECT_EQ(s.walk({{nullptr, nullptr, "Press F1 for Help"},
                      {"e b", nullptr, "SMITH.GR1     1 copy     (erased)"},
                      {"Down Enter", nullptr, "Copies of SMITH.GR1"},
                      {nullptr, nullptr, "1 student"},
                      {"Enter", nullptr, "Restore SMITH.GR1 from"},
                      {"y", nullptr, "Restored SMITH.GR1 and its calendar from"},
                      {"Enter", nullptr, "SMITH.GR1     1 copy      "},
                      {"Escape", nullptr, "Press F1 for Help"},
                      {"a q"}}),
              "");
    EXPECT_EQ(s.waitForFile("rc"), "0");
  }
  EXPECT_EQ(test::ReadFile(dir + "/SMITH.GR1"), classBytes);
  // Only the calendar's presence is checked; the class file is compared byte for byte.
  EXPECT_TRUE(test::Exists(dir + "/SMITH.CR1"));
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
