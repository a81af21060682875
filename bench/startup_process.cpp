#include "startup_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace rq::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The menu bar's last title: the first screen stands when it has come.
constexpr const char* kMenuDrawn = "tilities";

// One start; the time from just before the fork to the menu bar on the
// terminal, or a negative number.
double OneStart(const std::string& program, const std::string& dir, std::string& why) {
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    why = "no pseudo-terminal";
    return -1;
  }
  std::string printFile = "file:" + dir + "/../startup.prn";
  auto t0 = Clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    ::close(master);
    if (slave > 2) ::close(slave);
    if (::chdir(dir.c_str()) != 0) _exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("RQ_PRINTER", printFile.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(slave);
  std::string seen;
  double ms = -1;
  char buf[65536];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) {
      why = "no menu within 5 s";
      break;
    }
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) {
      why = "the program ended before its menu";
      break;
    }
    seen.append(buf, static_cast<size_t>(n));
    if (seen.find(kMenuDrawn) != std::string::npos) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      break;
    }
  }
  ::kill(pid, SIGTERM);
  // Read on while it ends, so its last writes never block on a full pty.
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0 || ::read(master, buf, sizeof buf) <= 0) break;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  return ms;
}

}  // namespace

double StartupMs(const std::string& program, const std::string& dir, std::string& why) {
  double best = -1;
  for (int i = 0; i < 7; ++i) {
    double ms = OneStart(program, dir, why);
    if (ms < 0) return -1;
    best = best < 0 ? ms : std::min(best, ms);
  }
  return best;
}

}  // namespace rq::bench
