/*
 * Loads the PDF library's function table on demand, or answers that there is none when built
 * without its headers.
 */
#include "print/pdf_library.h"

#if RQ_HAVE_HPDF
namespace rq {

const PdfLibrary* LoadPdfLibrary() {
  return LoadSharedLibrary<PdfLibrary>("RQ_PDF_LIBRARY", RQ_HPDF_LIBRARY);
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
