#include "platform/program_fault.h"

#include <cstdio>
#include <cstdlib>

#include "platform/terminal.h"

namespace rq {

void ProgramFault(const std::string& what) {
  RestoreTerminal();
  std::fprintf(stderr, "program fault: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace rq
