// The class names a CSV file may give: bare names of the data folder, as
// the program makes them (one to eight letters, digits or "_", a period,
// a grade code). A path of any kind, or a name no class is made under,
// would let a line of the file reach a file outside the data folder.
#pragma once
#include <string>

namespace rq {

// An empty text for a name the import takes, else why not (the name's own
// text quoted in it, for the refusal to show).
std::string ClassNameRefusal(const std::string& classFile);

}  // namespace rq
