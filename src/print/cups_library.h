// libcups, the client of the CUPS print queues. It is opened when the first
// printout goes to a queue, never at start-up; a build without its headers,
// or a machine without the library, has none.
#pragma once

namespace rq {

// True when the library is built in and loads (opened at the first ask).
bool CupsLibraryLoads();
// True when the build found the library's headers.
bool CupsLibraryBuiltIn();

}  // namespace rq

#if RQ_HAVE_CUPS
#include <cups/cups.h>

#include "print/shared_library.h"

namespace rq {

// Every function of the library the program calls, under its own name.
#define RQ_CUPS_FUNCTIONS(X)                                                                   \
  X(cupsAddOption) X(cupsFreeOptions)                                                         \
  X(cupsCreateJob) X(cupsStartDocument) X(cupsWriteRequestData) X(cupsFinishDocument)           \
  X(cupsGetJobs2) X(cupsFreeJobs) X(cupsCancelJob2) X(cupsServer) X(ippPort) X(cupsEncryption)   \
  X(httpConnect2) X(httpSetTimeout) X(httpClose) X(cupsGetDefault2) X(ippNewRequest)           \
  X(ippAddString) X(ippAddStrings) X(cupsDoRequest) X(ippGetStatusCode) X(ippFindAttribute)     \
  X(ippGetInteger) X(ippGetBoolean) X(ippGetString) X(ippGetCount) X(ippDelete)

struct CupsLibrary {
  RQ_CUPS_FUNCTIONS(RQ_LIBRARY_FUNCTION)
  template <class Visit>
  void forEach(Visit visit) {
    RQ_CUPS_FUNCTIONS(RQ_LIBRARY_VISIT)
  }
};

// The library's functions, or null when it does not load.
const CupsLibrary* LoadCupsLibrary();

}  // namespace rq
#endif
