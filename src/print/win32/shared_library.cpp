// The library calls of shared_library.cpp on Windows.
#include "print/shared_library.h"

#include <windows.h>

#include "print/shared_library_calls.h"

namespace rq {

void* LoadLibraryFile(const std::string& name) { return LoadLibraryA(name.c_str()); }

void* SharedLibraryFunction(void* library, const char* name) {
  return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name))
                 : nullptr;
}

}  // namespace rq
