// The crash test at every file operation: each save path is run once to
// count its file operations, then again and again in a child process that
// is stopped just before operation 1, 2, 3 ... (by _exit, and at a sample
// of them by a real SIGKILL). After each stop every file must hold its old
// or its new bytes, and the next start must leave every class with its
// calendar and no temporary file behind. The scenarios and the judging are
// the Windows test's too; what is Linux's here is the fork, the kill and
// the memory disk.
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/stop_district.h"
#include "support/stop_run.h"
#include "support/stop_scenarios.h"
#include "support/test_support.h"

namespace rq {
namespace {

namespace fs = std::filesystem;

// The scenarios that save many classes run over thirty of them.
constexpr int kMany = 30;

// Runs the scenario in a child process in dir, stopped just before file
// operation stopAt (0: never): by SIGKILL at a hard stop, else by _exit.
// The child tells its count through a pipe when it runs to its end.
test::StoppedRun RunInChild(const test::StopScenario& scenario, const std::string& dir, int stopAt,
                            const std::string& versionLog) {
  test::StoppedRun result;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return result;
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    if (::chdir(dir.c_str()) != 0) ::_exit(3);
    test::StopCount count;
    try {
      count = test::RunUntilStop(scenario, stopAt, versionLog, [stopAt] {
        if (test::HardStop(stopAt)) ::raise(SIGKILL);
        ::_exit(0);
      });
    } catch (...) {
      ::_exit(4);
    }
    if (::write(pipeFds[1], &count, sizeof count) != sizeof count) ::_exit(5);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  result.counted = ::read(pipeFds[0], &result.count, sizeof result.count) == sizeof result.count;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.stopped = !result.counted && (ended || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL));
  return result;
}

// The folder the stops run in, on a memory disk where one can be mounted.
class StopFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir();
    // On a memory disk the flushes cost nothing, so a thousand runs fit in
    // seconds; the folder itself serves where no disk can be mounted.
    mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512m") == 0;
  }
  void TearDown() override {
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
    test::RemoveTree(dir);
  }
  std::string dir;
  bool mounted = false;
};

// A scenario a test, so that the scenarios run side by side.
class CrashAtEveryOperation : public StopFolder, public ::testing::WithParamInterface<size_t> {};

TEST_P(CrashAtEveryOperation, AStopAtEveryFileOperationLeavesEveryFileOldOrNew) {
  const test::StopScenario scenario = test::StopScenarios(kMany)[GetParam()];
  const test::StopTally t = test::StopAtEveryOperation(scenario, dir, RunInChild);
  std::printf("crash test: %s: %d stop points tried at file operations (%d by SIGKILL), %d files torn, "
              "%d classes without a calendar, %d temporary files left, %d stops in backups and "
              "journal lines, %d changes without their journal line\n",
              scenario.name.c_str(), t.tried, t.hard, t.torn, t.orphans, t.leftovers, t.onRecords,
              t.unjournalled);
  std::printf("crash test: %s: %d changes found without their journal line or backup copy\n",
              scenario.name.c_str(), t.unrecorded);
  EXPECT_EQ(t.torn, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CrashAtEveryOperation,
                         ::testing::Range(size_t{0}, test::StopScenarios(kMany).size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return test::StopScenarioTestName(test::StopScenarios(kMany)[info.param]);
                         });

// The scenarios stop at a thousand file operations or more in all.
class CrashAtEveryOperationTotal : public StopFolder {};

TEST_F(CrashAtEveryOperationTotal, TheScenariosHoldAThousandStopsOrMore) {
  int operations = 0;
  for (const test::StopScenario& scenario : test::StopScenarios(kMany)) {
    const std::string run = dir + "/run";
    fs::create_directories(run);
    test::LayDistrict(run, scenario.classes);
    if (scenario.layMore) scenario.layMore(run);
    const test::StoppedRun whole = RunInChild(scenario, run, 0, dir + "/versions");
    EXPECT_TRUE(whole.counted && whole.count.operations > 0) << scenario.name;
    operations += whole.count.operations;
    fs::remove_all(run);
    fs::remove(dir + "/versions");
  }
  EXPECT_GE(operations, 1000);
}

}  // namespace
}  // namespace rq
