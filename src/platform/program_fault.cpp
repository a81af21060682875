/*
 * Escapes the cause before printing it, and flushes standard error because abort need not flush
 * streams.
 */
#include "platform/program_fault.h"

#include <cstdio>
#include <cstdlib>

#include "platform/printable_text.h"
#include "platform/terminal.h"

namespace rq {

void ProgramFault(const std::string& what) {
  RestoreTerminal();
  std::fprintf(stderr, "program fault: %s\n", PrintableText(what).c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace rq
