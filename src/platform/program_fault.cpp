#include "platform/program_fault.h"

#include <cstdio>
#include <cstdlib>

#include "platform/terminal.h"

namespace rq {

void programFault(const std::string& what) {
  restoreTerminal();
  std::fprintf(stderr, "program fault: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace rq
