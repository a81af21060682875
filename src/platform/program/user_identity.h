// Who is working and where, for the journal's lines.
#pragma once
#include <string>

namespace rq {

// The login name of the user running the program.
std::string LoginName();
// The machine's name; "" when it has none to give.
std::string MachineName();

}  // namespace rq
