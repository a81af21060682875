// A fault of the program itself, such as a broken built-in table: nothing
// the user did and nothing to recover from, so it is an assertion that holds
// in every build. The terminal is restored first, then one line
// "program fault: WHAT" goes to standard error and the program aborts.
#pragma once
#include <string>

namespace rq {

[[noreturn]] void ProgramFault(const std::string& what);

}  // namespace rq
