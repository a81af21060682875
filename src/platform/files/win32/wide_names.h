// The program keeps names as UTF-8 bytes, as on Linux; the Windows file
// API takes them as UTF-16. Win32 error codes become the errno values the
// rest of the program reports (and turns into PC error numbers).
#pragma once
#include <string>

namespace rq {

std::wstring WideName(const std::string& utf8);
std::string Utf8Name(const std::wstring& wide);

// The name as the file system's own, past the Win32 name rules: absolute,
// with backslashes and the \\?\ prefix, so a file called LPT1.PRN (the
// PC's print file) is that file and not the parallel port of its name.
std::wstring ExactFileName(const std::string& utf8);

// The errno value for a Win32 error code (GetLastError()).
int ErrnoOfWin32(unsigned long error);
// Sets errno from GetLastError() and returns it.
int ErrnoOfLastError();

// The mode bits the shared file rules look at (PassesExistenceTest), made
// from Windows' file attributes: an ordinary file is readable, and writable
// unless marked read-only; folders and devices are not ordinary files.
unsigned ModeOfAttributes(unsigned long attributes);

}  // namespace rq
