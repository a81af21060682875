// The real program's start-up as a process: exec on a pseudo-terminal to
// the first menu drawn there.
#pragma once
#include <string>

namespace rq::bench {

// The best of a few starts of program in dir, in milliseconds; negative
// when it could not be measured (why says so).
double StartupMs(const std::string& program, const std::string& dir, std::string& why);

}  // namespace rq::bench
