// Which library file is opened, and that each is tried once, the same on
// every system; the load and the look-up are each system's.
#include "print/shared_library.h"

#include <cstdlib>
#include <map>
#include <string>

#include "print/shared_library_calls.h"

namespace rq {

void* OpenSharedLibrary(const char* setting, const char* builtInName) {
  static std::map<std::string, void*> opened;
  const char* named = std::getenv(setting);
  const std::string name = named && *named ? named : builtInName;
  auto it = opened.find(name);
  if (it != opened.end()) return it->second;
  void* handle = LoadLibraryFile(name);
  opened[name] = handle;
  return handle;
}

}  // namespace rq
