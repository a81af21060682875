// Names in the data folder that no reader may take whole: a FIFO (an open
// for reading would wait for a writer for ever) and a sparse file of 41 GB
// (a buffer of its size ends the program). Each procedure runs in a child
// process, so a hang fails its test after a minute instead of holding the
// whole run, and an abort shows as the child's end.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "attendance/attendance_procedures.h"
#include "attendance/flow_support.h"
#include "platform/console/keys.h"
#include "reports/report_procedures.h"
#include "reports/sample_district.h"
#include "support/wait.h"
#include "ui/colours.h"

namespace rq::test {
namespace {

constexpr off_t kSparseBytes = 41000000000LL;

struct ChildEnd {
  bool finished = false;  // ended by itself within the time
  int status = 0;         // waitpid's status
  std::string report;     // what the child wrote back
};

// Runs f in a child; its result string comes back through a pipe. Any
// exception ends the child with status 2, after its text.
ChildEnd RunInChild(const std::function<std::string()>& f) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string out;
    int code = 0;
    try {
      out = f();
    } catch (const KeysExhausted&) {
      out = "keys ran out";
      code = 3;
    } catch (const std::exception& e) {
      out = std::string("exception: ") + e.what();
      code = 2;
    }
    ssize_t ignored = ::write(fds[1], out.data(), out.size());
    (void)ignored;
    ::_exit(code);
  }
  ::close(fds[1]);
  ChildEnd end;
  auto deadline = std::chrono::steady_clock::now() + test::kWaitLimit;
  for (;;) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now())
                                    .count());
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, left) <= 0) continue;
    char buf[4096];
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) {
      end.finished = true;
      break;
    }
    end.report.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  if (!end.finished) ::kill(pid, SIGKILL);
  ::waitpid(pid, &end.status, 0);
  return end;
}

void ExpectEndedNormally(const ChildEnd& end) {
  ASSERT_TRUE(end.finished) << "still running after a minute: " << end.report;
  ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status);
  EXPECT_EQ(WEXITSTATUS(end.status), 0) << end.report;
}

void MakeFifo(const std::string& name) {
  ::unlink(name.c_str());
  ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
}

// The file keeps its first bytes and grows to 41 GB without taking room.
void MakeSparse(const std::string& name) { ASSERT_EQ(::truncate(name.c_str(), kSparseBytes), 0); }

class HostileWeeklyUpdate : public AttendanceFlow {
 protected:
  void SetUp() override {
    AttendanceFlow::SetUp();
    ClassRosterTable roster = NewClass();
    roster[1] = NamedStudent("ADAMS", "AMY");
    writeCalendar(WeekdayCalendar());
    writeClass(roster);
  }
  // October, the class, two keys for messages, then Esc out of each picker.
  std::string run() {
    keys({'o', key::Enter});
    pickGr1AndClass();
    keys({key::Space, key::Space, key::Esc, key::Esc, key::Esc, key::Esc});
    NormalUpdate();
    std::string seen;
    for (const char* text : {"No such file found", "Incomplete File Found!", "Daily Attendance Codes"})
      if (seenOnScreen(text)) seen += std::string(text) + "\n";
    return seen;
  }
};

TEST_F(HostileWeeklyUpdate, AFifoAsClassCalendarIsAMissingOne) {
  const std::string before = ReadFile(kClass);
  MakeFifo(kCalendar);
  ChildEnd end = RunInChild([&] { return run(); });
  ExpectEndedNormally(end);
  EXPECT_NE(end.report.find("No such file found"), std::string::npos) << end.report;
  EXPECT_EQ(end.report.find("Daily Attendance Codes"), std::string::npos) << end.report;
  EXPECT_EQ(ReadFile(kClass), before);
}

TEST_F(HostileWeeklyUpdate, AHugeSparseClassFileIsIncomplete) {
  MakeSparse(kClass);
  ChildEnd end = RunInChild([&] { return run(); });
  ExpectEndedNormally(end);
  EXPECT_NE(end.report.find("Incomplete File Found!"), std::string::npos) << end.report;
  EXPECT_EQ(end.report.find("Daily Attendance Codes"), std::string::npos) << end.report;
  struct stat st{};
  ASSERT_EQ(::stat(kClass, &st), 0);
  EXPECT_EQ(st.st_size, kSparseBytes);  // nothing was written over it
}

TEST_F(HostileWeeklyUpdate, AHugeSparseClassCalendarReadsItsFirstRecords) {
  MakeSparse(kCalendar);
  ChildEnd end = RunInChild([&] {
    keys({'o', key::Enter});
    pickGr1AndClass();
    keys({key::Enter});
    // Only the grid matters here: the keys may run out inside it.
    try {
      NormalUpdate();
    } catch (const KeysExhausted&) {
    }
    return std::string(seenOnScreen("Daily Attendance Codes") ? "grid\n" : "");
  });
  ExpectEndedNormally(end);
  EXPECT_EQ(end.report, "grid\n");
}

// The district summary over the sample district with one hostile file;
// the page is printed all the same.
class HostileDistrictSummary : public ScreenTest {
 protected:
  std::string run() {
    std::vector<int> september(8, key::Down);
    september.push_back(key::Enter);
    keys(september);
    keys({key::Space, key::Space, key::Space});
    DistrictSummary();
    std::string seen;
    for (const char* text :
         {"No such file found", "Incomplete File Found!", " Corrupt File - Aborting Process "})
      if (seenOnScreen(text)) seen += std::string(text) + "\n";
    if (printer->bytes.find("District Monthly Enrollment Days            = ") != std::string::npos)
      seen += "printed\n";
    return seen;
  }
};

TEST_F(HostileDistrictSummary, AFifoAsClassCalendarIsAMissingOne) {
  WriteSampleDistrict();
  MakeFifo("JONES.CR2");
  ChildEnd end = RunInChild([&] { return run(); });
  ExpectEndedNormally(end);
  EXPECT_NE(end.report.find("No such file found"), std::string::npos) << end.report;
  EXPECT_NE(end.report.find("printed"), std::string::npos) << end.report;
}

TEST_F(HostileDistrictSummary, AHugeSparseClassFileIsIncompleteAndLeftOut) {
  WriteSampleDistrict();
  MakeSparse("JONES.GR2");
  ChildEnd end = RunInChild([&] { return run(); });
  ExpectEndedNormally(end);
  EXPECT_NE(end.report.find("Incomplete File Found!"), std::string::npos) << end.report;
  EXPECT_NE(end.report.find("printed"), std::string::npos) << end.report;
}

// The colour file at start-up: a FIFO is no colour file, a huge file is
// read for its first numbers only.
class HostileColourFile : public ScreenTest {};

TEST_F(HostileColourFile, LoadsWithoutWaitingOrAborting) {
  struct Case {
    const char* what;
    std::function<void()> lay;
    int standardFg;
  };
  const Case cases[] = {
      {"fifo", [] { MakeFifo(kColourFileName); }, ColourScheme{}.standardFg},
      {"sparse",
       [] {
         WriteFile(kColourFileName, "14\r\n1\r\n0\r\n3\r\n4\r\n7\r\n");
         MakeSparse(kColourFileName);
       },
       14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(kColourFileName);
    c.lay();
    ChildEnd end = RunInChild([] {
      Colours() = ColourScheme{};
      Colours().standardFg = 99;
      LoadColours();
      return std::to_string(Colours().standardFg);
    });
    ExpectEndedNormally(end);
    EXPECT_EQ(end.report, std::to_string(c.standardFg));
  }
}

}  // namespace
}  // namespace rq::test
