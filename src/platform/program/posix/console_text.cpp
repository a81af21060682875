#include "platform/program/console_text.h"

#include <iostream>

namespace rq {

std::ostream& StdoutText() { return std::cout; }
std::ostream& StderrText() { return std::cerr; }

// A terminal's window outlives the program: nothing to hold.
void HoldClosingMessage() {}

}  // namespace rq
