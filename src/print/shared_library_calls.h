// What each system gives shared_library.cpp: the load of a library file.
#pragma once
#include <string>

namespace rq {

// Loads the library by its file name and keeps it loaded for the rest of
// the run (its functions stay in use); null when it does not load.
void* LoadLibraryFile(const std::string& name);

}  // namespace rq
