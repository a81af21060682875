// A lock that cannot be taken never lets a second copy work unlocked: the
// lock file that is not a plain file this user may open reads as in use,
// and two copies saving one class at once lose neither's changes.
#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "attendance/class_step.h"
#include "data/class_file.h"
#include "file_procedures/held_file.h"
#include "platform/console/console.h"
#include "platform/files/file_lock.h"
#include "support/headless.h"
#include "records/record_change.h"
#include "support/district.h"
#include "support/test_support.h"
#include "support/wait.h"

namespace rq {
namespace {

// Runs body in a child process with a headless screen; true when the child
// ended with 0.
bool InChild(const std::function<bool(HeadlessBackend&)>& body) {
  pid_t pid = ::fork();
  // The child must end in _exit: returning from here would run the rest of the test program a
  // second time and remove the folder the parent still uses. For the same reason no exception may
  // leave the body; it becomes exit code 1.
  if (pid == 0) {
    HeadlessBackend backend;
    backend.keepScreens(true);
    backend.pushKeys(std::vector<int>(1000, 13));
    SetDevices(backend);
    bool ok = false;
    try {
      ok = body(backend);
    } catch (...) {
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code, so WIFEXITED is asked first and such a child
  // counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Seen(const HeadlessBackend& backend, const std::string& text) {
  for (const auto& s : backend.screensAtKeys())
    if (s.find(text) != std::string::npos) return true;
  return false;
}

// One copy's save of its own change to slot: the class held, read, changed
// and written, again while another copy holds it. The other copy may hold
// it for long on a busy machine (its save waits on the disk), so the tries
// go on for as long as a wait may last, not for a number of them, each
// refusal's message answered with a key.
bool SaveOwnChange(HeadlessBackend& backend, const std::string& file, int slot, const std::string& name) {
  static const ClassStepTexts texts{"", "", 29, " Corrupt "};
  const auto end = std::chrono::steady_clock::now() + test::kWaitLimit;
  while (std::chrono::steady_clock::now() < end) {
    if (backend.keysLeft() < 10) backend.pushKeys(std::vector<int>(100, 13));
    ChosenClass chosen(file, texts, ClassUse::Change);
    if (!chosen.hold()) continue;
    if (chosen.read() != ReadClassResult::Read) return false;
    chosen.roster()[slot].firstName.set(name);
    if (chosen.write(procedure_name::StudentData, {}) == SaveResult::Saved) return true;
  }
  return false;
}

class UnlockableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir();
    ::chmod(dir.c_str(), 0777);
    cls = dir + "/SMITH.GR1";
    lock = dir + "/.rq-lock-SMITH.GR1";
    test::WriteFile(cls, test::ClassBytes(test::BlankClass()));
    ::chmod(cls.c_str(), 0666);
  }
  void TearDown() override { test::RemoveTree(dir); }
  std::string dir, cls, lock;
};

TEST_F(UnlockableFiles, EachKindOfLockFileThatCannotBeLockedIsInUseAndNothingIsSaved) {
  struct Kind {
    const char* name;
    std::function<void(const std::string&)> make;
    bool asAnotherUser;
  };
  const std::string elsewhere = dir + "/ELSEWHERE";
  test::WriteFile(elsewhere, "");
  const Kind kinds[] = {
      {"a link to a file", [&](const std::string& p) { ASSERT_EQ(::symlink(elsewhere.c_str(), p.c_str()), 0); }, false},
      {"a dangling link", [](const std::string& p) { ASSERT_EQ(::symlink("/nonexistent/x", p.c_str()), 0); }, false},
      {"a folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0777), 0); }, false},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, false},
      {"a socket",
       [](const std::string& p) {
         int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         ASSERT_LT(p.size(), sizeof addr.sun_path);
         std::copy(p.begin(), p.end(), addr.sun_path);
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
         ::close(fd);
       },
       false},
      {"a file this user may not open",
       [](const std::string& p) {
         test::WriteFile(p, "");
         ASSERT_EQ(::chmod(p.c_str(), 0600), 0);
       },
       true},
  };
  const passwd* nobody = ::getpwnam("nobody");
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    ::unlink(lock.c_str());
    ::rmdir(lock.c_str());
    k.make(lock);
    if (k.asAnotherUser && (::geteuid() != 0 || !nobody)) continue;
    // Two copies at once: each is told the file is in use and saves nothing.
    for (int copy = 1; copy <= 2; ++copy) {
      EXPECT_TRUE(InChild([&](HeadlessBackend& backend) {
        if (k.asAnotherUser && ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
          return false;
        HeldFile held;
        return !held.hold(cls) && Seen(backend, " File in use by another user - try again later ");
      }));
    }
    EXPECT_EQ(test::ReadFile(cls), test::ClassBytes(test::BlankClass()));
  }
}

TEST_F(UnlockableFiles, NoNameThatIsNotThereGetsALockFile) {
  FileLock l;
  EXPECT_EQ(l.lock(dir + "/NOSUCH.GR1"), FileLock::Result::NoFile);
  EXPECT_FALSE(test::Exists(dir + "/.rq-lock-NOSUCH.GR1"));
}

TEST_F(UnlockableFiles, TwoCopiesSavingOneClassAtOnceKeepEveryChange) {
  constexpr int kRounds = 40;
  pid_t copies[2];
  for (int c = 0; c < 2; ++c) {
    copies[c] = ::fork();
    if (copies[c] == 0) {
      HeadlessBackend backend;
      SetDevices(backend);
      for (int r = 1; r <= kRounds; ++r)
        if (!SaveOwnChange(backend, cls, c + 1, "COPY" + std::to_string(c) + "R" + std::to_string(r))) ::_exit(1);
      ::_exit(0);
    }
  }
  for (pid_t p : copies) {
    int status = 0;
    ::waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ClassRosterTable roster;
  ASSERT_EQ(LoadClassFile(cls, roster).result, LoadResult::Read);
  EXPECT_EQ(roster[1].firstName.str(), "COPY0R" + std::to_string(kRounds));
  EXPECT_EQ(roster[2].firstName.str(), "COPY1R" + std::to_string(kRounds));
}

}  // namespace
}  // namespace rq
