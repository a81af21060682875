// The library calls of shared_library.cpp on POSIX.
#include "print/shared_library.h"

#include <dlfcn.h>

#include "print/shared_library_calls.h"

namespace rq {

void* LoadLibraryFile(const std::string& name) { return ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* SharedLibraryFunction(void* library, const char* name) {
  return library ? ::dlsym(library, name) : nullptr;
}

}  // namespace rq
