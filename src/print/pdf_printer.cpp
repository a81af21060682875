/*
 * Stores each finished printout's PDF as a new file in the folder, keeping the reason for
 * failure() when that does not work.
 */
#include "print/pdf_printer.h"

#include <cstring>

#include "platform/files/replacing_save.h"
#include "print/pdf_library.h"
#include "print/job_pages.h"

namespace rq {

uint8_t PdfPrinter::statusByte() {
  // Built without libharu, or the library missing here: off line.
  if (!PdfLibraryLoads()) return 0x80;
  return NewFileStatus(folder_);
}

bool PdfPrinter::send(const std::string& pdf, const std::string& name) {
  // An empty string means libharu failed; stopping here keeps an empty file out of the folder.
  if (pdf.empty()) {
    failure_ = folder_ + ": the PDF could not be made";
    return false;
  }
  const std::string path = NewJobPdfPath(folder_, name);
  if (int e = WriteWholeFile(path, pdf); e != 0) {
    failure_ = path + ": " + std::strerror(e);
    return false;
  }
  return true;
}

}  // namespace rq
