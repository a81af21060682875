#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>
#include <map>
#include <mutex>

#include "calendar/calendar_procedures.h"
#include "calendar_fixtures.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_names.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "ui/path_text.h"

namespace rq::test {
namespace {

int EntryOf(const SchoolCalendarTable& t, const std::string& date) {
  for (int i = 1; i <= 254; ++i)
    if (t[i].dateText() == date) return i;
  return 0;
}

class MassUpdateTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    master = CalendarFrom(1993, 9, 1);
    WriteCalendarFile("FALL93.CAL", master);
    a = EntryOf(master, "01/24/94");
    b = EntryOf(master, "01/25/94");
    ASSERT_EQ(b, a + 1);
  }

  // A class on the master calendar: slot 1 transferred in on day a, slot 2
  // absent on days a and b, the rest plain school days.
  void addClass(const std::string& name) {
    const std::string plain = CodesOf(master);
    std::string transferred = plain, absent = plain;
    for (int i = 1; i <= a; ++i) transferred[static_cast<size_t>(i - 1)] = 'R';
    absent[static_cast<size_t>(a - 1)] = 'A';
    absent[static_cast<size_t>(b - 1)] = 'F';
    WriteClassOfCodes(name, plain, {{1, transferred}, {2, absent}});
    // Slots 1 and 2 hold students; the rest are empty.
    std::string bytes = ReadFile(name);
    const char* names[][2] = {{"KIM", "LEE"}, {"ROE", "ANN"}};
    for (int slot = 1; slot <= 2; ++slot) {
      const size_t at = static_cast<size_t>(slot - 1) * StudentRecord::kSize;
      StudentRecord s = DecodeStudent(bytes.data() + at);
      s.lastName.set(names[slot - 1][0]);
      s.firstName.set(names[slot - 1][1]);
      bytes.replace(at, StudentRecord::kSize, EncodeStudent(s));
    }
    WriteFile(name, bytes);
    WriteCalendarFile(ClassCalendarName(name), master);
  }
  // A class whose calendar starts in February and so lacks both dates.
  void addClassOfAnotherCalendar(const std::string& name) {
    const SchoolCalendarTable other = CalendarFrom(1994, 2, 1);
    WriteClassOfCodes(name, CodesOf(other));
    WriteCalendarFile(ClassCalendarName(name), other);
  }

  // Code item (Down presses from the first), the first and last day by
  // entry number (the last day's list opens on the first day), then the
  // answers and message keys.
  void run(int codeDowns, int first, int last, const std::vector<int>& rest) {
    keys(std::vector<int>(static_cast<size_t>(codeDowns), key::Down));
    keys({key::Enter, 'F', key::Enter});
    keys(std::vector<int>(static_cast<size_t>(first - 1), key::Down));
    keys({key::Enter});
    if (last >= first)
      keys(std::vector<int>(static_cast<size_t>(last - first), key::Down));
    else
      keys(std::vector<int>(static_cast<size_t>(first - last), key::Up));
    keys({key::Enter});
    keys(rest);
    MassUpdate();
    EXPECT_EQ(backend.keysLeft(), 0u);
  }

  void expectUpdated(const std::string& name, char code) {
    SCOPED_TRACE(name);
    const std::vector<std::string> slots = ClassDayCodes(name);
    ASSERT_EQ(slots.size(), 50u);
    const std::string plain = CodesOf(master);
    for (size_t s = 0; s < slots.size(); ++s) {
      std::string want = plain;
      if (s == 0)
        for (int i = 1; i <= a; ++i) want[static_cast<size_t>(i - 1)] = 'R';
      if (s != 0) want[static_cast<size_t>(a - 1)] = code;
      want[static_cast<size_t>(b - 1)] = code;
      ASSERT_EQ(slots[s], want) << "slot " << s + 1;
    }
  }

  // True when the text stood centred on the row at some key.
  bool seenAt(const std::string& text, int row) const {
    const size_t col = (80 - text.size()) / 2;
    for (const std::string& screen : backend.screensAtKeys())
      if (screen.compare(static_cast<size_t>(row - 1) * 81 + col, text.size(), text) == 0) return true;
    return false;
  }
  bool seenSince(size_t from, const std::string& text) const {
    const auto& screens = backend.screensAtKeys();
    for (size_t i = from; i < screens.size(); ++i)
      if (screens[i].find(text) != std::string::npos) return true;
    return false;
  }
  // The calendar's path in the 32 columns row 12 leaves it (Windows' longer
  // temporary folder is shortened there).
  std::string reminder() const {
    return " Now go manually update " + FitPath(JoinPath(dir, "FALL93.CAL"), 32) + " if applicable ";
  }

  SchoolCalendarTable master;
  int a = 0, b = 0;
};

TEST_F(MassUpdateTest, SnowDaysKeepTransferCodesAndReachTheClassCalendarButNotTheMaster) {
  addClass("SMITH.GR1");
  addClass("JONES.GR2");
  const std::string masterBytes = ReadFile("FALL93.CAL");
  run(2, a, b, {'y', 'y', 'x'});
  expectUpdated("SMITH.GR1", 'S');
  expectUpdated("JONES.GR2", 'S');
  EXPECT_EQ(ReadFile("FALL93.CAL"), masterBytes);
  // The class calendar has the snow days too, and only those changed.
  SchoolCalendarTable want = master;
  want[a].setCode('S');
  want[b].setCode('S');
  EXPECT_EQ(ReadFile("SMITH.CR1"), EncodeCalendar(want));
  EXPECT_EQ(ReadFile("JONES.CR2"), EncodeCalendar(want));
  EXPECT_TRUE(seenOnScreen(" Select Code Letter To Apply "));
  // The first class asked about, in name order, is offered no.
  EXPECT_TRUE(seenOnScreen("Do you wish to revise class JONES.GR2? N"));
  EXPECT_TRUE(seenOnScreen(reminder()));
  // Said beside the reminder, until its key.
  EXPECT_TRUE(seenAt(" Mass update: S set 01/24/94 to 01/25/94 in 2 classes ", 22));

  // One journal line for each class calendar and one for each student
  // whose codes changed, with his old codes and the new ones day by day
  // (slot 1's first day was his transfer's and stays); the empty slots
  // follow the calendar unnamed.
  std::vector<std::string> lines;
  std::istringstream journal(ReadFile(".rq-journal.csv"));
  for (std::string line; std::getline(journal, line);) lines.push_back(line.substr(line.find(",mass update,") + 1));
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "mass update,JONES.CR2,,,calendar codes,1994-01-24/1994-01-25,  ,SS\r",
                       "mass update,JONES.GR2,1,\"KIM, LEE\",day code,1994-01-25, ,S\r",
                       "mass update,JONES.GR2,2,\"ROE, ANN\",day codes,1994-01-24/1994-01-25,AF,SS\r",
                       "mass update,SMITH.CR1,,,calendar codes,1994-01-24/1994-01-25,  ,SS\r",
                       "mass update,SMITH.GR1,1,\"KIM, LEE\",day code,1994-01-25, ,S\r",
                       "mass update,SMITH.GR1,2,\"ROE, ANN\",day codes,1994-01-24/1994-01-25,AF,SS\r",
                       "time,user,machine,procedure,file,slot,student,field,date,old,new\r",
                   }));
}

// The folder is made in reverse name order; the questions come in name
// order all the same, so the same keys revise the same classes on every
// system and share.
TEST_F(MassUpdateTest, ClassesAreAskedAboutInNameOrder) {
  for (const char* name : {"ZED.GR1", "MID.GR2", "abe.GR1"}) addClass(name);
  const std::string mid = ReadFile("MID.GR2"), zed = ReadFile("ZED.GR1");
  run(2, a, b, {'y', 'n', 'n', 'x'});
  expectUpdated("abe.GR1", 'S');
  EXPECT_EQ(ReadFile("MID.GR2"), mid);
  EXPECT_EQ(ReadFile("ZED.GR1"), zed);
  std::vector<std::string> asked;
  for (const std::string& screen : backend.screensAtKeys())
    for (const char* name : {"abe.GR1", "MID.GR2", "ZED.GR1"})
      if (screen.find(std::string("revise class ") + name) != std::string::npos &&
          (asked.empty() || asked.back() != name))
        asked.push_back(name);
  EXPECT_EQ(asked, (std::vector<std::string>{"abe.GR1", "MID.GR2", "ZED.GR1"}));
}

TEST_F(MassUpdateTest, ClassWithoutTheDatesIsSkippedAndTheRunGoesOn) {
  addClass("SMITH.GR1");
  addClassOfAnotherCalendar("JONES.GR2");
  const std::string jones = ReadFile("JONES.GR2");
  // Every key a "Y": two answers, the two messages and the reminder, in
  // whatever order the directory gives the classes.
  run(4, a, b, {'Y', 'Y', 'Y', 'Y', 'Y'});
  expectUpdated("SMITH.GR1", 'W');
  EXPECT_EQ(ReadFile("JONES.GR2"), jones);
  EXPECT_TRUE(seenOnScreen(" Dates not found in class calendar! "));
  EXPECT_TRUE(seenOnScreen(" No update performed on this class! "));
  EXPECT_TRUE(seenOnScreen(reminder()));
}

TEST_F(MassUpdateTest, AClassAnotherCopyHoldsIsSkippedAndTheRunGoesOn) {
  addClass("SMITH.GR1");
  addClass("BROWN.GR3");
  const std::string brown = ReadFile("BROWN.GR3");
  FileLock otherCopy;
  ASSERT_EQ(otherCopy.lock("BROWN.GR3"), FileLock::Result::Held);
  // Two answers, the message and the reminder, in name order.
  run(2, a, b, {'Y', 'Y', 'Y', 'Y'});
  expectUpdated("SMITH.GR1", 'S');
  EXPECT_EQ(ReadFile("BROWN.GR3"), brown);
  EXPECT_TRUE(seenOnScreen("Do you wish to revise class BROWN.GR3? "));
  EXPECT_TRUE(seenOnScreen(" File in use by another user - try again later "));
  EXPECT_TRUE(seenOnScreen(reminder()));
}

TEST_F(MassUpdateTest, AnswersAtTheClassQuestions) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool updated;
    bool reminded;
  };
  const Case cases[] = {
      {"no for both", {'N', 'n', 'x'}, false, true},
      {"Enter at the first takes the offered no", {key::Enter, key::Enter, 'x'}, false, true},
      {"Esc later takes the previous answer", {'Y', key::Esc, 'x'}, true, true},
      {"Esc at the first ends the run", {key::Esc}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    addClass("SMITH.GR1");
    addClass("BROWN.GR3");
    const std::string before = ReadFile("SMITH.GR1");
    const size_t from = backend.screensAtKeys().size();
    run(1, a, b, c.keys);
    if (c.updated) {
      expectUpdated("SMITH.GR1", 'E');
      expectUpdated("BROWN.GR3", 'E');
    } else {
      EXPECT_EQ(ReadFile("SMITH.GR1"), before);
      EXPECT_EQ(ReadFile("BROWN.GR3"), before);
    }
    EXPECT_EQ(seenSince(from, reminder()), c.reminded);
  }
}

TEST_F(MassUpdateTest, OneDayRange) {
  addClass("SMITH.GR1");
  run(3, b, b, {'Y', 'x'});
  const std::vector<std::string> slots = ClassDayCodes("SMITH.GR1");
  EXPECT_EQ(slots[2][static_cast<size_t>(b - 1)], 'C');
  EXPECT_EQ(slots[2][static_cast<size_t>(a - 1)], ' ');
  EXPECT_EQ(slots[1][static_cast<size_t>(a - 1)], 'A');
  EXPECT_EQ(slots[1][static_cast<size_t>(b - 1)], 'C');
}

TEST_F(MassUpdateTest, TypedDatesPickTheDaysAndTheLastListOpensOnTheFirst) {
  addClass("SMITH.GR1");
  keys({key::Down, key::Down, key::Enter, 'F', key::Enter});  // "S", the calendar
  type("0124");
  keys({key::Enter});  // the first day
  keys({key::Enter});  // the last day, as the list opens
  keys({'Y', 'x'});
  MassUpdate();
  EXPECT_EQ(backend.keysLeft(), 0u);
  const std::vector<std::string> slots = ClassDayCodes("SMITH.GR1");
  EXPECT_EQ(slots[2][static_cast<size_t>(a - 1)], 'S');
  EXPECT_EQ(slots[2][static_cast<size_t>(b - 1)], ' ');
}

TEST_F(MassUpdateTest, LastDayBeforeFirstDayWritesNothing) {
  addClass("SMITH.GR1");
  const std::string before = ReadFile("SMITH.GR1");
  run(2, b, a, {'x'});
  EXPECT_TRUE(seenOnScreen(" The FIRST day for modification must precede the LAST day! "));
  EXPECT_FALSE(seenOnScreen("Do you wish to revise class"));
  EXPECT_EQ(ReadFile("SMITH.GR1"), before);
}

TEST_F(MassUpdateTest, EscAtAnyPickerEndsTheRun) {
  addClass("SMITH.GR1");
  const std::string before = ReadFile("SMITH.GR1");
  const std::vector<std::vector<int>> runs = {
      {key::Esc},                                             // code list
      {key::Enter, key::Esc},                                 // calendar
      {key::Enter, 'F', key::Enter, key::Esc},                // first day
      {key::Enter, 'F', key::Enter, key::Enter, key::Esc},    // last day
  };
  for (const auto& r : runs) {
    keys(r);
    MassUpdate();
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
  EXPECT_EQ(ReadFile("SMITH.GR1"), before);
  EXPECT_FALSE(seenOnScreen("Do you wish to revise class"));
}

TEST_F(MassUpdateTest, CalendarFromAnotherFolderUpdatesTheClassesHere) {
  addClass("SMITH.GR1");
  ASSERT_EQ(::mkdir("archive", 0755), 0);
  WriteCalendarFile("archive/FALL93.CAL", master);
  keys({key::Down, key::Down, key::Enter});  // "S"
  keys({'a', key::Enter, 'F', key::Enter});  // into the folder, then the calendar
  keys(std::vector<int>(static_cast<size_t>(a - 1), key::Down));
  keys({key::Enter});
  keys({key::Down});  // from a, where the last day's list opens
  keys({key::Enter, 'Y', 'x'});
  MassUpdate();
  EXPECT_EQ(backend.keysLeft(), 0u);
  expectUpdated("SMITH.GR1", 'S');
  EXPECT_TRUE(seenOnScreen(JoinPath("archive", "FALL93.CAL")));
}

TEST_F(MassUpdateTest, NoClassesStillReminds) {
  run(0, a, b, {'x'});
  EXPECT_TRUE(seenOnScreen(reminder()));
}

TEST_F(MassUpdateTest, MissingClassCalendarLeavesTheClassAlone) {
  addClass("SMITH.GR1");
  ASSERT_EQ(::remove("SMITH.CR1"), 0);
  const std::string before = ReadFile("SMITH.GR1");
  keys({'x', 'x'});
  EXPECT_FALSE(UpdateClassDays("SMITH.GR1", "01/24/94", "01/25/94", 'S'));
  EXPECT_EQ(ReadFile("SMITH.GR1"), before);
  EXPECT_TRUE(seenOnScreen("No such file found"));
  EXPECT_TRUE(seenOnScreen(" No update performed on this class! "));
}

// In a folder whose path is 60 characters long the reminder's calendar
// name is shortened from the left, so the whole message stays on row 12.
TEST_F(MassUpdateTest, ALongFolderKeepsTheReminderOnItsRow) {
  const std::string folder = JoinPath(dir, std::string(59 - dir.size(), 'd'));
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  WriteCalendarFile("FALL93.CAL", master);
  run(0, a, b, {key::Enter});
  const std::string shown = " Now go manually update ..." +
                            JoinPath(folder, "FALL93.CAL").substr(folder.size() - 18) +
                            " if applicable ";
  ASSERT_EQ(shown.size(), 71u);
  EXPECT_TRUE(seenOnScreen(std::string(9, ' ') + shown)) << "columns 10 to 80";
}

// A class whose journal line cannot be written on the flushing threads is
// told, keeps its old bytes and its calendar, and the run goes on to its
// reminder.
TEST_F(MassUpdateTest, AFailureBehindTheDialogueIsToldAndTheClassStaysAsItWas) {
  for (const char* name : {"ADAMS.GR1", "BAKER.GR1", "CLARK.GR1"}) addClass(name);
  const std::string adams = ReadFile("ADAMS.GR1"), calendar = ReadFile("ADAMS.CR1");
  // A folder where the journal file should be: every append fails.
  ASSERT_EQ(::mkdir(".rq-journal.csv", 0755), 0);
  // Three answers, the three classes' messages and the reminder: a failure
  // is told as soon as it is known, before whichever question comes next,
  // so every key after the first is one that both take.
  run(2, a, b, {'Y', key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  EXPECT_TRUE(seenOnScreen(reminder()));
  EXPECT_EQ(ReadFile("ADAMS.GR1"), adams);
  EXPECT_EQ(ReadFile("ADAMS.CR1"), calendar);
}

#ifndef _WIN32  // fork and SIGKILL
// A class whose class file cannot be flushed to disk is told, and keeps
// its old class file and its old calendar (nothing of its batch goes in
// place before all of it is on disk); the classes beside it are updated.
TEST_F(MassUpdateTest, AFlushThatFailsKeepsItsClassWholeAndTheOthersGoOn) {
  const std::vector<std::string> names = {"ADAMS.GR1", "BAKER.GR1", "CLARK.GR1"};
  std::map<std::string, std::string> before;
  for (const std::string& name : names) {
    addClass(name);
    before[name] = ReadFile(name);
    before[ClassCalendarName(name)] = ReadFile(ClassCalendarName(name));
  }
  // The dialogue writes each class's calendar, then its class file: the
  // fourth temporary file it opens is the second class's class file.
  const std::thread::id dialogue = std::this_thread::get_id();
  std::mutex lock;
  int opened = 0;
  std::string failing;
  SetFileOperationSeam([&](FileOperation op, const std::string& path) {
    std::lock_guard<std::mutex> hold(lock);
    if (op == FileOperation::Open && std::this_thread::get_id() == dialogue &&
        path.find(kTempPrefix) != std::string::npos && ++opened == 4)
      failing = path;
    return op == FileOperation::Flush && path == failing ? EIO : 0;
  });
  // Three answers, the one message and the reminder.
  run(2, a, b, {'Y', key::Enter, key::Enter, key::Enter, key::Enter});
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  EXPECT_TRUE(seenOnScreen(reminder()));
  int kept = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const bool classOld = ReadFile(name) == before[name];
    EXPECT_EQ(ReadFile(ClassCalendarName(name)) == before[ClassCalendarName(name)], classOld);
    if (classOld)
      ++kept;
    else
      expectUpdated(name, 'S');
  }
  EXPECT_EQ(kept, 1);
  // The journal tells the class kept and its calendar as changes that did
  // not land, after their lines; the others landed.
  std::vector<std::string> notLanded;
  std::istringstream journal(ReadFile(".rq-journal.csv"));
  for (std::string line; std::getline(journal, line);)
    if (line.find(",did not land,") != std::string::npos) notLanded.push_back(line.substr(line.find(",mass update,") + 1));
  std::string keptName;
  for (const std::string& name : names)
    if (ReadFile(name) == before[name]) keptName = name;
  const std::string why = std::string(std::strerror(EIO)) + "\r";
  EXPECT_EQ(notLanded, (std::vector<std::string>{
                           "mass update," + ClassCalendarName(keptName) + ",,,did not land,,," + why,
                           "mass update," + keptName + ",,,did not land,,," + why,
                       }));
}

// The classes' flushes and renames run behind the dialogue. A run killed at
// any moment, with flushes on their way, leaves every file of every class
// its old or its new bytes, no class without its calendar, and no change
// without its journal line.
TEST_F(MassUpdateTest, AKilledRunLeavesEveryClassOldOrNewWhileItsFlushesAreOnTheirWay) {
  constexpr int kClasses = 40;
  auto lay = [&](const std::string& folder) {
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    WriteCalendarFile("FALL93.CAL", master);
    for (int i = 0; i < kClasses; ++i) addClass("C" + std::to_string(10 + i) + ".GR1");
  };
  // The whole run in a child: every class accepted, then the reminder.
  auto runIn = [&](const std::string& folder) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(folder.c_str()) != 0) ::_exit(2);
    keys({key::Down, key::Enter, 'F', key::Enter});
    keys(std::vector<int>(static_cast<size_t>(a - 1), key::Down));
    keys({key::Enter, key::Down, key::Enter, 'Y'});
    keys(std::vector<int>(kClasses + 10, key::Enter));
    MassUpdate();
    ::_exit(0);
  };
  // The non-hidden files of a folder and their bytes.
  auto filesOf = [](const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      std::string name = e.path().filename().string();
      if (name[0] != '.') files[name] = ReadFile(e.path().string());
    }
    return files;
  };

  lay(dir + "/before");
  const auto before = filesOf(dir + "/before");
  lay(dir + "/after");
  auto t0 = std::chrono::steady_clock::now();
  int status = 0;
  ASSERT_EQ(::waitpid(runIn(dir + "/after"), &status, 0) > 0 && WIFEXITED(status) &&
                WEXITSTATUS(status) == 0,
            true);
  const auto runUs = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - t0)
                         .count();
  const auto after = filesOf(dir + "/after");
  ASSERT_EQ(after.size(), before.size());
  ASSERT_NE(after.at("C10.GR1"), before.at("C10.GR1"));

  std::mt19937 rng(20261220);
  int killed = 0, torn = 0, tries = 0;
  // Twenty tries, and more while fewer than five of them were kills: on a
  // slow, busy machine a run may end before its kill comes. The cap only
  // stops a machine on which no kill ever lands.
  constexpr int kTries = 20, kKillsWanted = 5, kMostTries = 200;
  for (; tries < kMostTries && (tries < kTries || killed < kKillsWanted); ++tries) {
    const std::string run = dir + "/run" + std::to_string(tries);
    lay(run);
    pid_t pid = runIn(run);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<unsigned>(runUs + 1)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++killed;
    const auto left = filesOf(run);
    EXPECT_EQ(left.size(), before.size()) << run;
    // A class that changed has its journal line: written ahead of it.
    const std::string journal =
        Exists(run + "/.rq-journal.csv") ? ReadFile(run + "/.rq-journal.csv") : std::string();
    for (const auto& [name, bytes] : left) {
      const bool oldOrNew = bytes == before.at(name) || bytes == after.at(name);
      if (!oldOrNew) ++torn;
      EXPECT_TRUE(oldOrNew) << run << "/" << name;
      if (bytes != before.at(name)) {
        EXPECT_NE(journal.find("," + name + ","), std::string::npos) << run << "/" << name;
      }
    }
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    std::filesystem::remove_all(run);
  }
  std::printf("mass update killed %d times in %d tries with its flushes on their way: %d files torn\n",
              killed, tries, torn);
  EXPECT_GE(killed, kKillsWanted);
}
#endif

}  // namespace
}  // namespace rq::test
