// What else the machine was doing while something was timed: the CPU time
// its host took back (steal) and what was read from disk. A report timed
// while the host steals or the page cache reads from disk says more about
// the machine than about the program.
#pragma once

namespace rq::bench {

struct HostState {
  unsigned long long cpuTicks = 0, stealTicks = 0, kbReadFromDisk = 0;
};

// The counters now (zeros where the system does not keep them).
HostState HostStateNow();

// Steal as a percentage of all CPU time between the two, and megabytes read
// from disk between them.
double StealPercent(const HostState& before, const HostState& after);
double MbReadFromDisk(const HostState& before, const HostState& after);

}  // namespace rq::bench
