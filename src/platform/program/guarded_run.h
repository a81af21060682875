// The body of a program's main, run so that every way out leaves the
// terminal restored before anything is written: a RunTimeStop becomes its
// "Runtime error N" line on standard output with N as exit code; any other
// exception one line on standard error and kInternalErrorExit.
#pragma once
#include <functional>

#include "platform/console/display.h"

namespace rq {

constexpr int kInternalErrorExit = 70;  // EX_SOFTWARE

// body returns the exit code; the display is shut down on every path.
[[nodiscard]] int RunGuarded(Display& display, const char* programName, const std::function<int()>& body);

}  // namespace rq
