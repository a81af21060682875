// File names the PC way: names created in upper case, and every lookup and
// mask compared case-insensitively on name and extension.
#pragma once
#include <cstddef>
#include <string>

namespace rq {

// True when the name matches a PC-style mask such as "*.g*", "*.GR1",
// "*.CAL" or "*." + code; case-insensitive; "*" and "?" in name and
// extension parts separately.
bool MaskMatches(const std::string& mask, const std::string& fileName);

// The path under which a name exists on disk, found case-insensitively in
// its directory; the name itself when no such file exists.
std::string ResolveName(const std::string& path);

// The path under which a name exists as given, in upper case or in lower
// case, found without searching its folder; "" when none of them exists.
std::string UsualSpellingOf(const std::string& path);

// The name a new file is created under: its last component upper-cased.
std::string NewFileName(const std::string& path);

// The name part of a path and its folder part, split at this system's
// separators: on Windows either slash or a drive's colon, on Linux '/'.
// The folder part is "" for a bare name; a root keeps its separator (/,
// C:\ and \ on Windows); on Windows a drive alone gives C:. (the drive's
// working folder), so folder + "/" + name still names the file. Code above
// platform/ splits paths only here.
std::string BaseName(const std::string& path);
std::string DirName(const std::string& path);
// Where the name part of a path begins: after its last separator.
size_t NameStart(const std::string& path);

// The path of name in folder dir, with this system's separator; a name
// that is a full path already (on Windows also one that starts at a drive
// or its root) stands as it is.
std::string JoinPath(const std::string& dir, const std::string& name);

// True for a folder that has no parent: "/" on Linux, a drive's root
// ("C:\") on Windows.
bool IsTopFolder(const std::string& dir);

std::string ToUpper(std::string s);

// True for a name Windows keeps for a device whatever its extension or
// folder (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case):
// Windows tools open such a name as the device, never as a file.
bool IsDeviceName(const std::string& path);

// Whether this system keeps those names for its devices (Windows does).
#ifdef _WIN32
inline constexpr bool kSystemKeepsDeviceNames = true;
#else
inline constexpr bool kSystemKeepsDeviceNames = false;
#endif

}  // namespace rq
