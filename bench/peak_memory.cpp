/*
 * Reads and resets the calling process's resident high-water mark through Linux's /proc/self
 * files.
 */
#include "peak_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rq::bench {

long PeakResidentKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  std::fclose(status);
  return kb;
}

void ResetPeakResident() {
  // If the file cannot be opened the old mark stays, still counting earlier work.
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

}  // namespace rq::bench
