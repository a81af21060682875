#include "report_peak_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace rq::bench {

namespace {

long OnePeakKb(const std::string& program, const std::string& dir, const std::string& printFile) {
  int pipefd[2];
  if (::pipe(pipefd) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipefd[1], 1);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    ::execl(program.c_str(), program.c_str(), dir.c_str(), printFile.c_str(),
            static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(pipefd[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::remove(printFile.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return -1;
  return std::atol(out.c_str());
}

}  // namespace

long ReportPeakKb(const std::string& program, const std::string& dir, const std::string& printFile) {
  // The peak moves a little from run to run with the readers' timing: the
  // highest of a few is the one to hold against a limit.
  long highest = -1;
  for (int run = 0; run < 3; ++run) {
    long kb = OnePeakKb(program, dir, printFile);
    if (kb < 0) return -1;
    highest = std::max(highest, kb);
  }
  return highest;
}

}  // namespace rq::bench
