// File names the PC way: names created in upper case, and every lookup and
// mask compared case-insensitively on name and extension.
#pragma once
#include <string>

namespace rq {

// True when the name matches a PC-style mask such as "*.g*", "*.GR1",
// "*.CAL" or "*." + code; case-insensitive; "*" and "?" in name and
// extension parts separately.
bool maskMatches(const std::string& mask, const std::string& fileName);

// The path under which a name exists on disk, found case-insensitively in
// its directory; the name itself when no such file exists.
std::string resolveName(const std::string& path);

// The name a new file is created under: its last component upper-cased.
std::string newFileName(const std::string& path);

// Final path component and the folder part ("" for a bare name).
std::string baseName(const std::string& path);
std::string dirName(const std::string& path);

std::string toUpper(std::string s);

}  // namespace rq
