// The journal: its lines as CSV, whole lines from two writers, and a
// journal that cannot be written stopping the change.
#include "records/journal.h"

#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cctype>
#include <sstream>
#include <thread>

#include "platform/program/user_identity.h"
#include "records/record_change.h"
#include "records/records_fixtures.h"

namespace rq {
namespace {

using test::ReadFile;
using test::WriteFile;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class Journal : public test::RecordsTest {};

TEST_F(Journal, AChangeIsWrittenAsCsvLinesAfterOneHeader) {
  JournalStamp stamp{"2026-12-20T12:00:00-05:00", "office", "front-desk"};
  // A name with a comma and a CP437 letter (\x90 is É).
  std::vector<JournalLine> lines = {
      {"3", "O'NEIL, JOS\x90  ", "day code", "12/01/26", " ", "F"},
      {"3", "O'NEIL, JOS\x90", "street", "", "12 ELM ST", "14 OAK \"LANE\""},
  };
  ASSERT_EQ(AppendJournal(".", stamp, procedure_name::WeeklyUpdate, "SMITH.GR1", lines), 0);
  ASSERT_EQ(AppendJournal(".", stamp, procedure_name::Rename, "JONES.GR1", {WholeFileLine("SMITH.GR1", "JONES.GR1")}), 0);
  EXPECT_EQ(Lines(ReadFile(".rq-journal.csv")),
            (std::vector<std::string>{
                "time,user,machine,procedure,file,slot,student,field,date,old,new",
                "2026-12-20T12:00:00-05:00,office,front-desk,weekly update,SMITH.GR1,3,\"O'NEIL, JOS\xC3\x89\",day code,12/01/26, ,F",
                "2026-12-20T12:00:00-05:00,office,front-desk,weekly update,SMITH.GR1,3,\"O'NEIL, JOS\xC3\x89\",street,,12 ELM ST,\"14 OAK \"\"LANE\"\"\"",
                "2026-12-20T12:00:00-05:00,office,front-desk,rename,JONES.GR1,,,file,,SMITH.GR1,JONES.GR1",
            }));
}

TEST_F(Journal, TheStampTellsTheTimeWithItsOffsetTheLoginAndTheMachine) {
#ifdef _WIN32
  // Windows names the user by the account itself, not by a variable.
  JournalStamp s = StampAt(test::NoonOf(2026, 12, 20));
  const char* user = std::getenv("USERNAME");
  EXPECT_EQ(s.user, user ? user : "");
  EXPECT_FALSE(s.machine.empty());
#else
  JournalStamp s = StampAt(test::NoonOf(2026, 12, 20));
  const char* was = std::getenv("LOGNAME");
  const std::string login = was ? was : "";
  ::setenv("LOGNAME", "clerk", 1);
  const std::string asked = LoginName();
  const JournalStamp later = StampAt(test::NoonOf(2026, 12, 20));
  if (was)
    ::setenv("LOGNAME", login.c_str(), 1);
  else
    ::unsetenv("LOGNAME");
  EXPECT_EQ(asked, "clerk");
  // Every line of a run names the user its first line named: the name is
  // not asked for again at each line.
  EXPECT_FALSE(s.user.empty());
  EXPECT_EQ(later.user, s.user);
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_EQ(s.machine, host);
#endif
  // 2026-12-20T12:00:00+HH:MM
  ASSERT_EQ(s.time.size(), 25u) << s.time;
  EXPECT_EQ(s.time.substr(0, 19), "2026-12-20T12:00:00");
  EXPECT_TRUE(s.time[19] == '+' || s.time[19] == '-') << s.time;
  EXPECT_EQ(s.time[22], ':') << s.time;
  for (size_t i : {20, 21, 23, 24}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(s.time[i]))) << s.time;
}

TEST_F(Journal, TwoWritersNeverMixWithinALine) {
  constexpr int kWriters = 4, kChanges = 50;
  // One writer's changes; 0 when every append went in.
  auto write = [](int w) {
    JournalStamp stamp{"T", "writer" + std::to_string(w), "M"};
    // Long lines, so a torn write would show.
    std::vector<JournalLine> lines(3, JournalLine{"1", std::string(300, 'A' + w), "street", "", "", ""});
    for (int i = 0; i < kChanges; ++i)
      if (AppendJournal(".", stamp, "weekly update", "SMITH.GR1", lines) != 0) return 1;
    return 0;
  };
#ifdef _WIN32
  // No fork there: threads stand in for the copies, each appending on its own.
  std::vector<std::thread> writers;
  std::vector<int> results(kWriters, -1);
  for (int w = 0; w < kWriters; ++w) writers.emplace_back([&, w] { results[w] = write(w); });
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(results, std::vector<int>(kWriters, 0));
#else
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(write(w));
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
#endif
  std::vector<std::string> lines = Lines(ReadFile(".rq-journal.csv"));
  ASSERT_EQ(lines.size(), 1u + kWriters * kChanges * 3);
  EXPECT_EQ(lines[0] + "\r\n", JournalHeader());
  for (size_t i = 1; i < lines.size(); ++i) {
    // Every line one writer's whole line: its number and its letter agree.
    const std::string& l = lines[i];
    ASSERT_GT(l.size(), 20u) << "line " << i;
    const int w = l[8] - '0';
    const std::string want = "T,writer" + std::to_string(w) + ",M,weekly update,SMITH.GR1,1," +
                             std::string(300, static_cast<char>('A' + w)) + ",street,,,";
    ASSERT_EQ(l, want) << "line " << i << ": " << l.substr(0, 60);
  }
}

TEST_F(Journal, AJournalThatCannotBeWrittenStopsTheChange) {
  ASSERT_EQ(::mkdir(".rq-journal.csv", 0755), 0);  // in the way of the file
  WriteFile("SMITH.GR1", "old");
  EXPECT_NE(RecordChange({procedure_name::StudentData, "SMITH.GR1", {WholeFileLine("", "SMITH.GR1")}}, today), 0);
  keys({13});
  EXPECT_FALSE(RecordChangeOrSay({procedure_name::StudentData, "SMITH.GR1", {WholeFileLine("", "SMITH.GR1")}}));
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
}

TEST_F(Journal, AFullDiskLeavesTheJournalAsItWas) {
  test::SmallDisk disk(dir, "size=16k");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  JournalStamp stamp{"T", "U", "M"};
  ASSERT_EQ(AppendJournal(disk.path, stamp, "erase", "A.GR1", {WholeFileLine("A.GR1", "")}), 0);
  const std::string before = ReadFile(disk.path + "/.rq-journal.csv");
  WriteFile(disk.path + "/FILLER", std::string(8 * 1024, 'x'));
  std::vector<JournalLine> many(200, JournalLine{"1", std::string(40, 'N'), "street", "", "", ""});
  EXPECT_NE(AppendJournal(disk.path, stamp, "weekly update", "A.GR1", many), 0);
  EXPECT_EQ(ReadFile(disk.path + "/.rq-journal.csv"), before);
}

}  // namespace
}  // namespace rq
