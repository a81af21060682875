#include "print/shared_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <string>

namespace rq {

void* OpenSharedLibrary(const char* setting, const char* builtInName) {
  static std::map<std::string, void*> opened;
  const char* named = std::getenv(setting);
  const std::string name = named && *named ? named : builtInName;
  auto it = opened.find(name);
  if (it != opened.end()) return it->second;
  // Kept open for the rest of the run: its functions stay in use.
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  opened[name] = handle;
  return handle;
}

void* SharedLibraryFunction(void* library, const char* name) {
  return library ? ::dlsym(library, name) : nullptr;
}

}  // namespace rq
