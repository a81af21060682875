// libharu, the PDF writer behind the PDF and CUPS printers. It is opened
// when the first printout goes to one of them, never at start-up; a build
// without its headers, or a machine without the library, has none.
#pragma once

namespace rq {

// True when the library is built in and loads (opened at the first ask).
bool PdfLibraryLoads();
// True when the build found the library's headers.
bool PdfLibraryBuiltIn();

}  // namespace rq

#if RQ_HAVE_HPDF
#include <hpdf.h>

#include "print/shared_library.h"

namespace rq {

// Every function of the library the program calls, under its own name.
#define RQ_PDF_FUNCTIONS(X)                                                                       \
  X(HPDF_New) X(HPDF_Free) X(HPDF_SetCompressionMode) X(HPDF_SetInfoAttr) X(HPDF_GetFont)          \
  X(HPDF_AddPage) X(HPDF_Page_SetWidth) X(HPDF_Page_SetHeight) X(HPDF_Page_BeginText)              \
  X(HPDF_Page_SetFontAndSize) X(HPDF_Page_SetTextLeading) X(HPDF_Page_MoveTextPos)                 \
  X(HPDF_Page_ShowText) X(HPDF_Page_MoveToNextLine) X(HPDF_Page_EndText) X(HPDF_SaveToStream)      \
  X(HPDF_ResetStream) X(HPDF_ReadFromStream)

struct PdfLibrary {
  RQ_PDF_FUNCTIONS(RQ_LIBRARY_FUNCTION)
  template <class Visit>
  void forEach(Visit visit) {
    RQ_PDF_FUNCTIONS(RQ_LIBRARY_VISIT)
  }
};

// The library's functions, or null when it does not load.
const PdfLibrary* LoadPdfLibrary();

}  // namespace rq
#endif
