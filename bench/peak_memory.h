// A program's peak memory, for the benchmark's figures: the kernel's
// high-water mark of the resident set, reset to what is resident at the
// start, in a process forked for the run so nothing before it counts.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace rq::bench {

// This process's high-water mark in kB (-1 when the kernel does not say).
long PeakResidentKb();
// Sets the high-water mark to what is resident now.
void ResetPeakResident();

// Runs measure() in a forked process, its high-water mark reset first, and
// hands back what it returned, with peakKb set to the mark at its end.
// False when the process did not end well.
template <class Figures, class Measure>
bool InChild(Figures& out, long& peakKb, Measure measure) {
  static_assert(std::is_trivially_copyable_v<Figures>);
  struct Sent {
    Figures figures;
    long peakKb;
  };
  int pipefd[2];
  if (::pipe(pipefd) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(pipefd[0]);
    ResetPeakResident();
    Sent sent{measure(), 0};
    sent.peakKb = PeakResidentKb();
    const bool written = ::write(pipefd[1], &sent, sizeof sent) == static_cast<ssize_t>(sizeof sent);
    _exit(written ? 0 : 1);
  }
  ::close(pipefd[1]);
  Sent sent{};
  const bool read = ::read(pipefd[0], &sent, sizeof sent) == static_cast<ssize_t>(sizeof sent);
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!read) return false;
  out = sent.figures;
  peakKb = sent.peakKb;
  return true;
}

}  // namespace rq::bench
