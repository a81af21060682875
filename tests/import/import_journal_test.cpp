// The journal of imports tells exactly what the files went through: two
// runs making the same classes at once journal each creation once, a
// class whose calendar name is taken by something else journals nothing,
// and a write that fails after its lines says it did not land.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "import/class_store.h"
#include "import/import_fixtures.h"
#include "platform/files/file_operation_seam.h"

namespace rq {
namespace {

using test::Contains;
using test::ImportText;

#ifndef _WIN32
const std::string kImport = std::string(RQ_BINARY).substr(0, std::string(RQ_BINARY).rfind('/')) + "/rq_import";
#endif
const SchoolCalendarTable kDays = test::CalendarOfDates({"09/01/26", "09/02/26", "09/03/26"});

// The journal's lines without who made them and when, in their order.
std::vector<std::string> Told(const std::string& journalPath) {
  std::vector<std::string> out;
  if (!test::Exists(journalPath)) return out;
  std::istringstream in(test::ReadFile(journalPath));
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    size_t at = 0;
    for (int comma = 0; comma < 3; ++comma) at = line.find(',', at) + 1;
    out.push_back(line.substr(at));
  }
  return out;
}

class ImportJournal : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The import's threads each flush the screen before a file's flush;
    // kept screens would be pushed from all of them at once.
    backend.keepScreens(false);
    ::mkdir("data", 0755);
    test::WriteCalendarFile("data/FALL26.CAL", kDays);
  }
  // A roster of n new classes of two students each.
  static std::string Roster(int n) {
    std::string csv = "class,grade,last_name,first_name,sex\n";
    for (int i = 1; i <= n; ++i)
      for (const char* first : {"ANN", "BEN"}) csv += "new" + std::to_string(i) + ",GR3,LANE," + first + ",F\n";
    return csv;
  }
};

#ifndef _WIN32
TEST_F(ImportJournal, TwoRunsMakingTheSameClassesAtOnceJournalEachCreationOnce) {
  constexpr int kClasses = 60;
  // What one run alone journals, in a folder of its own.
  ::mkdir("alone", 0755);
  ::mkdir("alone/data", 0755);
  test::WriteCalendarFile("alone/data/FALL26.CAL", kDays);
  test::WriteFile("in.csv", Roster(kClasses));
  ImportOptions o;
  o.file = "in.csv";
  o.apply = true;
  o.calendar = "FALL26.CAL";
  o.dataFolder = "alone/data";
  ASSERT_EQ(test::ImportWith(o).code, kImportDone);
  std::vector<std::string> alone = Told("alone/data/.rq-journal.csv");
  ASSERT_EQ(alone.size(), kClasses * 2u + kClasses * 2u * 5u) << "a calendar and a class line, five per student";

  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Two runs of the program itself, started together.
    std::vector<pid_t> runs;
    for (int r = 0; r < 2; ++r) {
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::execl(kImport.c_str(), kImport.c_str(), "--apply", "--calendar", "FALL26.CAL", "data", "in.csv",
                static_cast<char*>(nullptr));
        _exit(127);
      }
      runs.push_back(pid);
    }
    for (pid_t pid : runs) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      // Done, or some classes skipped while the other run held them.
      EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == kImportDone || WEXITSTATUS(status) == kImportRefused))
          << "status " << status;
    }
    // Each class made once, by one run or the other, and told once: the
    // same lines as one run alone, whichever run wrote which.
    std::vector<std::string> both = Told("data/.rq-journal.csv");
    std::vector<std::string> want = alone;
    std::sort(both.begin(), both.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(both, want);
    for (int i = 1; i <= kClasses; ++i) {
      const std::string name = "data/NEW" + std::to_string(i);
      ASSERT_TRUE(test::Exists(name + ".GR3"));
      std::remove((name + ".GR3").c_str());
      std::remove((name + ".CR3").c_str());
    }
    std::remove("data/.rq-journal.csv");
  }
}

// Something under the new class calendar's name that is not a calendar is
// refused before a line is journaled; the class is not made.
TEST_F(ImportJournal, ACalendarNameTakenByAFifoOrAFolderJournalsNothing) {
  struct Case {
    const char* what;
    int (*make)(const char*);
  } cases[] = {
      {"a FIFO", [](const char* p) { return ::mkfifo(p, 0644); }},
      {"a folder", [](const char* p) { return ::mkdir(p, 0755); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.make("data/NEW1.CR3"), 0);
    test::ImportResult r = ImportText(Roster(1), true, "FALL26.CAL");
    EXPECT_EQ(r.code, kImportRefused) << r.out;
    EXPECT_TRUE(Contains(r.out, "its class calendar NEW1.CR3 is not an ordinary file; nothing created")) << r.out;
    EXPECT_FALSE(test::Exists("data/NEW1.GR3"));
    EXPECT_EQ(Told("data/.rq-journal.csv"), std::vector<std::string>{});
    std::remove("data/NEW1.CR3");
  }
}
#endif

// Every check passed, the lines are in the journal, and the last step
// still fails: a line for each says it did not land, so the journal read
// top to bottom is the folder's history.
TEST_F(ImportJournal, AClassWhoseWriteFailsAfterItsLinesIsToldAsNotLanded) {
  SetFileOperationSeam([](FileOperation op, const std::string& path) {
    return op == FileOperation::Rename && path.find(".rq-backup") == std::string::npos &&
                   path.find("NEW1.GR3") != std::string::npos
               ? EIO
               : 0;
  });
  test::ImportResult r = ImportText(Roster(1), true, "FALL26.CAL");
  SetFileOperationSeam(nullptr);
  EXPECT_EQ(r.code, kImportRefused) << r.out;
  EXPECT_FALSE(test::Exists("data/NEW1.GR3"));
  EXPECT_FALSE(test::Exists("data/NEW1.CR3"));
  const std::vector<std::string> told = Told("data/.rq-journal.csv");
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front(), "import,NEW1.GR3,,,file,,,NEW1.CR3\r");
  EXPECT_EQ(told.back(), "import,NEW1.GR3,,,did not land,,," + std::string(std::strerror(EIO)) + "\r");
}

}  // namespace
}  // namespace rq
