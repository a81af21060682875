#include "print/pdf_library.h"

#if RQ_HAVE_HPDF
#include "print/shared_library.h"

namespace rq {

const PdfLibrary* LoadPdfLibrary() {
  static void* resolvedFrom = nullptr;
  static PdfLibrary library;
  static bool complete = false;
  void* handle = OpenSharedLibrary("RQ_PDF_LIBRARY", RQ_HPDF_LIBRARY);
  if (!handle) return nullptr;
  if (handle != resolvedFrom) {
    resolvedFrom = handle;
    complete = true;
#define RQ_PDF_RESOLVE(name)                                                                 \
  library.name = reinterpret_cast<decltype(library.name)>(SharedLibraryFunction(handle, #name)); \
  complete = complete && library.name;
    RQ_PDF_FUNCTIONS(RQ_PDF_RESOLVE)
#undef RQ_PDF_RESOLVE
  }
  // A library without one of the functions is not the one built against.
  return complete ? &library : nullptr;
}

bool PdfLibraryLoads() { return LoadPdfLibrary() != nullptr; }
bool PdfLibraryBuiltIn() { return true; }

}  // namespace rq
#else
namespace rq {
bool PdfLibraryLoads() { return false; }
bool PdfLibraryBuiltIn() { return false; }
}  // namespace rq
#endif
