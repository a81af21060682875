// A new class whose run was stopped between its class calendar and its
// class file: the note it left is found at the next run, which puts the
// class file in place when the calendar is the one the note holds, and
// leaves alone what others made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "import/class_store.h"
#include "import/import_fixtures.h"
#include "import/new_class_notes.h"
#include "platform/files/intent_file.h"

namespace rq {
namespace {

using test::Contains;
using test::Pupil;

const SchoolCalendarTable kDays = test::CalendarOfDates({"09/01/26", "09/02/26"});
const SchoolCalendarTable kOtherDays = test::CalendarOfDates({"01/04/27"});
constexpr const char* kRoster = "class_file,last_name,first_name,sex\r\nSMITH.GR1,ADAMS,AL,M\r\n";

class CutOffCreationTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ::mkdir("data", 0755);
    test::WriteClassFile("data/SMITH.GR1", {Pupil("ADAMS", "AL", "M")}, &kDays);
    test::WriteCalendarFile("data/SMITH.CR1", kDays);
    test::WriteCalendarFile("data/FALL26.CAL", kDays);
    master = test::ReadFile("data/FALL26.CAL");
    ClassRosterTable roster = NewClassRoster(kDays);
    roster[1] = Pupil("LANE", "LOU", "M");
    classBytes = ClassFileBytes(roster);
  }
  std::string master, classBytes;
};

TEST_F(CutOffCreationTest, TheNextRunFinishesTheClassOrLeavesWhatOthersMade) {
  struct Case {
    const char* name;
    bool calendarWritten;     // the stopped run's calendar is there
    const char* otherCalendar;  // or another's is
    bool otherClass;          // another's class file is there
    bool completed;
  } cases[] = {
      {"stopped between the calendar and the class file", true, nullptr, false, true},
      {"stopped before the calendar", false, nullptr, false, false},
      {"another's calendar under the name", false, "other", false, false},
      {"another's class made since", true, nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The note as a run leaves it when it is killed: written, not removed.
      IntentFile note;
      ASSERT_EQ(NoteNewClass(note, "data/NEW1.GR3", "NEW1.CR3", master, classBytes), 0);
    }
    if (c.calendarWritten) test::WriteFile("data/NEW1.CR3", master);
    if (c.otherCalendar) test::WriteCalendarFile("data/NEW1.CR3", kOtherDays);
    if (c.otherClass) test::WriteClassFile("data/NEW1.GR3", {Pupil("OTHER", "OLA")}, &kDays);
    const std::string calendar = test::Exists("data/NEW1.CR3") ? test::ReadFile("data/NEW1.CR3") : "";
    const std::string other = c.otherClass ? test::ReadFile("data/NEW1.GR3") : "";

    // Any run, a preview too, finishes it first; this one changes nothing else.
    test::ImportResult r = test::ImportText(kRoster);
    EXPECT_EQ(r.code, kImportDone) << r.out;
    EXPECT_EQ(Contains(r.out, "rq_import: NEW1.GR3, cut off by a stop while it was made, completed from its note\n"),
              c.completed)
        << r.out;
    if (c.completed)
      EXPECT_TRUE(test::ReadFile("data/NEW1.GR3") == classBytes);
    else if (c.otherClass)
      EXPECT_TRUE(test::ReadFile("data/NEW1.GR3") == other);
    else
      EXPECT_FALSE(test::Exists("data/NEW1.GR3"));
    EXPECT_EQ(test::Exists("data/NEW1.CR3") ? test::ReadFile("data/NEW1.CR3") : "", calendar);
    EXPECT_TRUE(std::filesystem::is_empty("data/.rq-new-classes")) << "the note was left";

    // The next run finds nothing more to do.
    r = test::ImportText(kRoster);
    EXPECT_FALSE(Contains(r.out, "cut off")) << r.out;
    std::remove("data/NEW1.CR3");
    std::remove("data/NEW1.GR3");
  }
}

// A note its run still holds is a creation under way: left alone, and
// another run creating the same class says it was made meanwhile.
TEST_F(CutOffCreationTest, ACreationUnderWayIsLeftToItsRun) {
  IntentFile held;
  ASSERT_EQ(NoteNewClass(held, "data/NEW1.GR3", "NEW1.CR3", master, classBytes), 0);
  test::WriteFile("data/NEW1.CR3", master);
  test::ImportResult r =
      test::ImportText("class,grade,last_name,first_name,sex\r\nnew1,GR3,LANE,LOU,M\r\n", true, "FALL26.CAL");
  EXPECT_EQ(r.code, kImportRefused) << r.out;
  EXPECT_FALSE(Contains(r.out, "cut off")) << r.out;
  EXPECT_TRUE(Contains(r.out, "  made meanwhile by another run; nothing created\n")) << r.out;
  EXPECT_FALSE(test::Exists("data/NEW1.GR3"));
  EXPECT_TRUE(test::Exists("data/.rq-new-classes/NEW1.GR3"));
  held.remove();
}

// A note planted to reach outside the folder, or torn, is only removed.
TEST_F(CutOffCreationTest, ANoteNamingAnythingButAClassOfTheFolderIsOnlyRemoved) {
  const std::string tail = "\n" + std::to_string(master.size()) + "\n" + master + classBytes;
  const std::string notes[] = {
      "rq new class\n../NEW1.GR3\n../NEW1.CR3" + tail,
      "rq new class\nNEW1.GR3\nOTHER.CR3" + tail,
      "rq new class\nNEW1.GR3\nNEW1.CR3" + tail.substr(0, tail.size() - 1),
  };
  std::filesystem::create_directory("data/.rq-new-classes");
  for (const std::string& note : notes) {
    test::WriteFile("data/.rq-new-classes/NEW1.GR3", note);
    test::WriteFile("data/NEW1.CR3", master);
    test::WriteFile("NEW1.CR3", master);
    test::ImportResult r = test::ImportText(kRoster);
    EXPECT_FALSE(Contains(r.out, "cut off")) << r.out;
    EXPECT_FALSE(test::Exists("data/NEW1.GR3"));
    EXPECT_FALSE(test::Exists("NEW1.GR3"));
    EXPECT_FALSE(test::Exists("data/.rq-new-classes/NEW1.GR3"));
  }
}

}  // namespace
}  // namespace rq
