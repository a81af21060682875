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
  const SchoolCalendarTable calendar = test::CalendarOfDates({"09/01/93", "09/02/93"});
  test::WriteClassFile(dir + "/SMITH.GR1", {amy}, &calendar);
  const std::string classBytes = test::ReadFile(dir + "/SMITH.GR1");
  for (const char* name : {"/SMITH.GR1", "/SMITH.CR1"}) {
    ASSERT_EQ(RecordChange({procedure_name::Erase, dir + name, {}, true}), 0);
    ASSERT_EQ(std::remove((dir + name).c_str()), 0);
  }
  {
    test::TmuxSession s({.dir = dir,
                         .command = "env LANG=C.UTF-8 " + test::ShellQuoted(RQ_BINARY) + "; echo $? > rc"});
    ASSERT_TRUE(s.waitFor("Press F1 for Help")) << s.pane();
    s.keysApart("e");
    ASSERT_TRUE(s.waitFor("restore from Backup")) << s.pane();
    s.keysApart("b");
    ASSERT_TRUE(s.waitFor("SMITH.GR1     1 copy     (erased)")) << s.pane();
    s.keysApart("Down");
    s.keysApart("Enter");
    ASSERT_TRUE(s.waitFor("Copies of SMITH.GR1")) << s.pane();
    ASSERT_TRUE(s.waitFor("1 student")) << s.pane();
    s.keysApart("Enter");
    ASSERT_TRUE(s.waitFor("Restore SMITH.GR1 from")) << s.pane();
    s.keysApart("y");
    ASSERT_TRUE(s.waitFor("Restored SMITH.GR1 and its calendar from")) << s.pane();
    s.keysApart("Enter");
    ASSERT_TRUE(s.waitFor("SMITH.GR1     1 copy      ")) << s.pane();
    s.keysApart("Escape");
    ASSERT_TRUE(s.waitFor("Press F1 for Help")) << s.pane();
    s.keysApart("a");
    ASSERT_TRUE(s.waitFor("Quit")) << s.pane();
    s.keysApart("q");
    EXPECT_EQ(s.waitForFile("rc"), "0");
  }
  EXPECT_EQ(test::ReadFile(dir + "/SMITH.GR1"), classBytes);
  EXPECT_TRUE(test::Exists(dir + "/SMITH.CR1"));
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
