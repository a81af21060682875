// The browser may change the working directory while the user looks
// around; the files a procedure creates still belong where it started.
#pragma once
#include <string>

namespace rq {

std::string workingDirectory();
// Changes back; a failure is a run-time error, as on the return to the
// start directory.
void returnToDirectory(const std::string& dir);

}  // namespace rq
