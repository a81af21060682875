// What the programs write for a person on standard output and standard
// error: to a console in the console's own terms (wide characters on
// Windows, whatever its code page), to a file or a pipe as the UTF-8 bytes
// they are. On Linux both are the standard streams themselves.
#pragma once
#include <ostream>

namespace rq {

std::ostream& StdoutText();
std::ostream& StderrText();

// The program ends in a console window of its own (started by a
// double-click on Windows), which closes with it: what it has just said
// stands until a key is pressed. Elsewhere, and on Linux, it returns at
// once.
void HoldClosingMessage();

// Whether a UTF-8 file made for a person's own tools begins with a
// byte-order mark: a spreadsheet opened by a double-click on Windows reads
// one without it in the system's own code page.
#ifdef _WIN32
inline constexpr bool kMarkUtf8Files = true;
#else
inline constexpr bool kMarkUtf8Files = false;
#endif

}  // namespace rq
