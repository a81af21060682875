#include "print/cups_library.h"

#if RQ_HAVE_CUPS
#include "print/shared_library.h"

namespace rq {

const CupsLibrary* LoadCupsLibrary() {
  static void* resolvedFrom = nullptr;
  static CupsLibrary library;
  static bool complete = false;
  void* handle = OpenSharedLibrary("RQ_CUPS_LIBRARY", RQ_CUPS_LIBRARY);
  if (!handle) return nullptr;
  if (handle != resolvedFrom) {
    resolvedFrom = handle;
    complete = true;
#define RQ_CUPS_RESOLVE(name)                                                                 \
  library.name = reinterpret_cast<decltype(library.name)>(SharedLibraryFunction(handle, #name)); \
  complete = complete && library.name;
    RQ_CUPS_FUNCTIONS(RQ_CUPS_RESOLVE)
#undef RQ_CUPS_RESOLVE
  }
  // A library without one of the functions is not the one built against.
  return complete ? &library : nullptr;
}

bool CupsLibraryLoads() { return LoadCupsLibrary() != nullptr; }
bool CupsLibraryBuiltIn() { return true; }

}  // namespace rq
#else
namespace rq {
bool CupsLibraryLoads() { return false; }
bool CupsLibraryBuiltIn() { return false; }
}  // namespace rq
#endif
