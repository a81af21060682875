// Restore from Backup: a class erased after its backup comes back with its
// students and its class calendar, through rq_restore's own restore.
#include "file_procedures/restore_from_backup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include "platform/console/keys.h"
#include "records/backups.h"
#include "records/record_change.h"
#include "support/district.h"
#include "support/test_support.h"

namespace rq {
namespace {

class RestoreFromBackupTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    StudentRecord amy = BlankStudent(), ben = BlankStudent();
    amy.lastName.set("ADAMS");
    ben.lastName.set("BROWN");
    const SchoolCalendarTable calendar = test::CalendarOfDates({"09/01/93", "09/02/93"});
    test::WriteClassFile("SMITH.GR1", {amy, ben}, &calendar);
    classBytes = test::ReadFile("SMITH.GR1");
    calendarBytes = test::ReadFile("SMITH.CR1");
    // Backed up as an erase backs them up, then erased.
    for (const char* name : {"SMITH.GR1", "SMITH.CR1"}) {
      ASSERT_EQ(RecordChange({procedure_name::Erase, name, {}, true}), 0);
      ASSERT_EQ(std::remove(name), 0);
    }
    day = DayFolderName(std::time(nullptr));
  }
  std::string classBytes, calendarBytes, day;
};

TEST_F(RestoreFromBackupTest, AnErasedClassComesBackWithItsStudentsAndCalendar) {
  backend.keepScreens(true);
  keys({key::Down, key::Enter});  // SMITH.GR1, after its calendar
  keys({key::Enter, 'y'});        // its one copy, and yes
  keys({key::Enter, key::Esc});   // the message, then out
  RestoreFromBackup();
  EXPECT_TRUE(seenOnScreen(" SMITH.CR1     1 copy     (erased) "));
  EXPECT_TRUE(seenOnScreen(" SMITH.GR1     1 copy     (erased) "));
  EXPECT_TRUE(seenOnScreen(" " + day + std::string(11, ' ') + "2 students   "));
  EXPECT_TRUE(seenOnScreen(" Restore SMITH.GR1 from " + day + "? N"));
  EXPECT_TRUE(seenOnScreen(" Restored SMITH.GR1 and its calendar from " + day + " "));
  EXPECT_EQ(test::ReadFile("SMITH.GR1"), classBytes);
  EXPECT_EQ(test::ReadFile("SMITH.CR1"), calendarBytes);
  const std::string journal = test::ReadFile(".rq-journal.csv");
  EXPECT_NE(journal.find(",restore,SMITH.GR1,"), std::string::npos) << journal;
  EXPECT_NE(journal.find(",restore,SMITH.CR1,"), std::string::npos) << journal;
}

TEST_F(RestoreFromBackupTest, NoAndEscRestoreNothing) {
  keys({key::Down, key::Enter, key::Enter, 'n'});  // no: back to the copies
  keys({key::Enter, key::Esc});                    // asked again, Esc
  keys({key::Esc, key::Esc});
  RestoreFromBackup();
  EXPECT_FALSE(test::Exists("SMITH.GR1"));
  EXPECT_FALSE(test::Exists("SMITH.CR1"));
}

TEST_F(RestoreFromBackupTest, AFolderWithoutBackupsSaysSo) {
  test::RemoveTree(".rq-backup");
  backend.keepScreens(true);
  keys({key::Enter});
  RestoreFromBackup();
  EXPECT_TRUE(seenOnScreen(" No backups found "));
}

}  // namespace
}  // namespace rq
