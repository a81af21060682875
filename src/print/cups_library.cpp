/*
 * Passes CupsLibrary to the shared loader where the build has CUPS; otherwise both questions are
 * answered no and LoadCupsLibrary is not defined.
 */
#include "print/cups_library.h"

#if RQ_HAVE_CUPS
namespace rq {

const CupsLibrary* LoadCupsLibrary() {
  return LoadSharedLibrary<CupsLibrary>("RQ_CUPS_LIBRARY", RQ_CUPS_LIBRARY);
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
