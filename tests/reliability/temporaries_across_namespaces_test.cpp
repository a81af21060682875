// A save in flight in another PID namespace (another container, or a
// workstation on a shared drive, whose process ids mean nothing here)
// survives another copy's Quit, though both run as process 1.
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/replacing_save.h"
#include "support/test_support.h"

namespace rq {
namespace {

std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  while (dirent* e = ::readdir(d))
    if (std::string(e->d_name).rfind(kTempPrefix, 0) == 0) out.push_back(e->d_name);
  ::closedir(d);
  return out;
}

TEST(TemporariesAcrossNamespaces, AWriteInFlightInAnotherPidNamespaceSurvivesAnotherCopysQuit) {
  if (std::system("unshare --pid --fork true 2>/dev/null") != 0)
    GTEST_SKIP() << "no PID namespaces here (unshare needs root)";
  const std::string dir = test::MakeTempDir();
  test::WriteFile(dir + "/SMITH.GR1", "the old bytes");
  int toWriter[2], fromWriter[2];
  ASSERT_EQ(::pipe(toWriter), 0);
  ASSERT_EQ(::pipe(fromWriter), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(toWriter[0], 0);
    ::dup2(fromWriter[1], 1);
    ::close(toWriter[1]);
    ::close(fromWriter[0]);
    const std::string file = dir + "/SMITH.GR1";
    ::execlp("unshare", "unshare", "--pid", "--fork", RQ_TEMPORARY_WRITER, "write", file.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toWriter[0]);
  ::close(fromWriter[1]);
  char line[64] = {};
  ASSERT_GT(::read(fromWriter[0], line, sizeof line - 1), 0);
  EXPECT_STREQ(line, "ready 1\n");  // process 1 of its namespace
  ASSERT_EQ(Temporaries(dir).size(), 1u);

  // Another copy quits, as process 1 of a namespace of its own.
  const std::string quit = "unshare --pid --fork '" + std::string(RQ_TEMPORARY_WRITER) + "' quit '" + dir + "'";
  ASSERT_EQ(std::system(quit.c_str()), 0);
  EXPECT_EQ(Temporaries(dir).size(), 1u) << "the save in flight was removed";

  ::close(toWriter[1]);  // the writer goes on and puts its file in place
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fromWriter[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(test::ReadFile(dir + "/SMITH.GR1"), "the new bytes");
  EXPECT_TRUE(Temporaries(dir).empty());

  // One its writer left behind is removed at the next Quit.
  test::WriteFile(dir + "/" + kTempPrefix + "1-42", "left by a crash");
  ASSERT_EQ(std::system(quit.c_str()), 0);
  EXPECT_TRUE(Temporaries(dir).empty());
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
