// The attendance book from start-up to Quit.
#pragma once

namespace rq {

// Runs the program on the console's current backend; returns the exit code.
// A file error stops it with RunTimeStop, which main reports.
int RunRollquill();

}  // namespace rq
