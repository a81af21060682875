// Paths on the 80-column screen: a full path can be longer than any row.
#pragma once
#include <string>

namespace rq {

// The path in at most room characters: one too long loses its beginning,
// marked by "...", so its end (the file name) stays readable.
std::string FitPath(const std::string& path, size_t room);

}  // namespace rq
