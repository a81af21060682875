// Opening the optional print libraries at run time.
#pragma once

namespace rq {

// The handle of a shared library opened by name: the file the environment
// variable `setting` names when set (the tests name one that does not
// exist), else builtInName. Null when it cannot be loaded. Each name is
// tried once; later calls give the same answer.
void* OpenSharedLibrary(const char* setting, const char* builtInName);

// The address of a function in an open library, or null.
void* SharedLibraryFunction(void* library, const char* name);

}  // namespace rq
