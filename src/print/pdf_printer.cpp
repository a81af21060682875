#include "print/pdf_printer.h"

#include <cstring>
#include <ctime>

#include "platform/files/replacing_save.h"
#include "platform/files/file_system.h"
#include "platform/program/local_time.h"
#include "print/pdf_library.h"
#include "print/job_pages.h"

namespace rq {

namespace {
std::string TimeStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  LocalTimeOf(t, tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

uint8_t PdfPrinter::statusByte() {
  // Built without libharu, or the library missing here: off line.
  if (!PdfLibraryLoads()) return 0x80;
  return NewFileStatus(folder_);
}

bool PdfPrinter::send(const std::string& pdf, const std::string& name) {
  if (pdf.empty()) {
    failure_ = folder_ + ": the PDF could not be made";
    return false;
  }
  std::string stem = folder_ + "/" + JobFileStem(name) + "-" + TimeStamp();
  std::string path = stem + ".pdf";
  for (int n = 2; NameFactsOf(path).error == 0; ++n) path = stem + "-" + std::to_string(n) + ".pdf";
  if (int e = WriteWholeFile(path, pdf); e != 0) {
    failure_ = path + ": " + std::strerror(e);
    return false;
  }
  return true;
}

}  // namespace rq
