// One fixed date for the files and folders a listing shows, so a picture
// of the listing reads the same on any day in any zone.
#pragma once
#include <string>

namespace rq::test {

// Dates the file or folder 1 September 1993, 8:30 in the local time.
void GiveFixedDate(const std::string& path);

// Writes a file of size bytes, with the fixed date.
void LayDatedFile(const std::string& path, size_t size);

}  // namespace rq::test
