/*
 * Reports a fault and aborts; standard error is flushed explicitly because abort need not flush
 * streams.
 */
#include "platform/program/program_fault.h"

#include <cstdio>
#include <cstdlib>

#include "platform/program/printable_text.h"
#include "platform/console/terminal.h"

namespace rq {

void ProgramFault(const std::string& what) {
  RestoreTerminal();
  std::fprintf(stderr, "program fault: %s\n", PrintableText(what).c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace rq
