// Opening the optional print libraries at run time.
#pragma once
#include <type_traits>

namespace rq {

// The handle of a shared library opened by name: the file the environment
// variable `setting` names when set (the tests name one that does not
// exist), else builtInName. Null when it cannot be loaded. Each name is
// tried once; later calls give the same answer.
void* OpenSharedLibrary(const char* setting, const char* builtInName);

// The address of a function in an open library, or null.
void* SharedLibraryFunction(void* library, const char* name);

// A library's table of functions: a struct of function pointers, one per
// function the program calls, each under the library's own name, listed
// by a macro X(name) ... :
//   struct SomeLibrary {
//     SOME_FUNCTIONS(RQ_LIBRARY_FUNCTION)
//     template <class Visit> void forEach(Visit visit) { SOME_FUNCTIONS(RQ_LIBRARY_VISIT) }
//   };
#define RQ_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
#define RQ_LIBRARY_VISIT(name) visit(name, #name);

// The table of the library opened as OpenSharedLibrary does, its functions
// looked up once for each file opened; null when the library does not
// load or lacks one of them (it is not the one built against).
template <class Library>
const Library* LoadSharedLibrary(const char* setting, const char* builtInName) {
  static void* resolvedFrom = nullptr;
  static Library library;
  static bool complete = false;
  void* handle = OpenSharedLibrary(setting, builtInName);
  if (!handle) return nullptr;
  if (handle != resolvedFrom) {
    resolvedFrom = handle;
    complete = true;
    library.forEach([&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          SharedLibraryFunction(handle, name));
      complete = complete && function;
    });
  }
  return complete ? &library : nullptr;
}

}  // namespace rq
