/*
 * Takes snapshots of kernel counters from /proc and turns two of them into figures. The counters
 * run up from boot, so take one snapshot before the timed work and one after, and pass them in
 * that order.
 */
#include "host_state.h"

#include <cstdio>
#include <cstring>

namespace rq::bench {

HostState HostStateNow() {
  HostState s;
  if (std::FILE* f = std::fopen("/proc/stat", "r")) {
    // cpu  user nice system idle iowait irq softirq steal ...
    unsigned long long v[8] = {};
    // Unless all eight fields parse, both tick counts stay 0.
    if (std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3],
                    &v[4], &v[5], &v[6], &v[7]) == 8) {
      for (unsigned long long t : v) s.cpuTicks += t;
      s.stealTicks = v[7];
    }
    std::fclose(f);
  }
  if (std::FILE* f = std::fopen("/proc/vmstat", "r")) {
    char name[64];
    unsigned long long value = 0;
    while (std::fscanf(f, "%63s %llu", name, &value) == 2) {
      if (std::strcmp(name, "pgpgin") == 0) {
        s.kbReadFromDisk = value;
        break;
      }
    }
    std::fclose(f);
  }
  return s;
}

double StealPercent(const HostState& before, const HostState& after) {
  const unsigned long long all = after.cpuTicks - before.cpuTicks;
  // Of 400 ticks between the two, 10 stolen give 2.5; no ticks give 0, not a division by zero.
  return all ? 100.0 * static_cast<double>(after.stealTicks - before.stealTicks) / static_cast<double>(all) : 0;
}

double MbReadFromDisk(const HostState& before, const HostState& after) {
  return static_cast<double>(after.kbReadFromDisk - before.kbReadFromDisk) / 1024.0;
}

}  // namespace rq::bench
