/*
 * Turns a printout's bytes into pages of lines, draws them as a PDF in memory, and picks names for
 * the job and its file. RenderJobPdf splits the bytes, adds each page to one JobPdf, then calls
 * finish, which saves the document and reads it back. A failure on the way is remembered, makes
 * later pages do nothing and comes out as an empty string, as does a build without the PDF
 * library.
 */
#include "print/job_pages.h"

#include <algorithm>
#include <ctime>

#include "platform/files/file_system.h"
#include "platform/program/local_time.h"
#include "print/pdf_library.h"
#include "print/pdf_text.h"

namespace rq {

std::vector<std::vector<std::string>> SplitJobPages(const std::string& bytes) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool afterFormFeed = false;
  size_t i = 0;
  auto endLine = [&] {
    pages.back().push_back(line);
    line.clear();
  };
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c == '\f') {
      if (!line.empty()) endLine();
      pages.emplace_back();
      afterFormFeed = true;
      ++i;
      continue;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      // A line end straight after a form feed adds no blank line: "a\r\n\f\r\nb" gives one page
      // with "a" and one with "b". A second line end there does add one.
      if (afterFormFeed && line.empty()) {
        afterFormFeed = false;  // the line end of the form-feed line itself
      } else {
        endLine();
      }
      i += 2;
      continue;
    }
    afterFormFeed = false;
    line += c;
    ++i;
  }
  if (!line.empty()) endLine();
  // A printout ends with a form feed: no empty page after it.
  while (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

std::string DefaultJobName(const std::string& bytes) {
  auto pages = SplitJobPages(bytes);
  bool sawTitle = false;
  for (const auto& page : pages)
    for (const auto& l : page) {
      auto b = l.find_first_not_of(' ');
      if (b == std::string::npos) continue;
      auto e = l.find_last_not_of(' ');
      std::string t = l.substr(b, e - b + 1);
      // Only the first line with text can be skipped as a heading: "Rollquill" followed by "
      // Sales  " gives "Sales".
      if (!sawTitle) {
        sawTitle = true;
        if (t.find("Rollquill") != std::string::npos) continue;
      }
      return t;
    }
  return "Rollquill printout";
}

std::string JobFileStem(const std::string& jobName) {
  std::string out;
  // "Sales: May/June!" becomes "Sales_May_June": a run of other bytes gives one underscore, and
  // none at the start or end.
  for (char c : jobName) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_';
    if (keep) out += c;
    else if (!out.empty() && out.back() != '_') out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  // What is kept is plain ASCII, so the cut cannot split a character.
  if (out.size() > 60) out.resize(60);
  return out.empty() ? "printout" : out;
}

std::string NewJobPdfPath(const std::string& folder, const std::string& jobName) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  LocalTimeOf(t, tm);
  char time[32];
  std::strftime(time, sizeof time, "%Y%m%d-%H%M%S", &tm);
  const std::string stem = folder + "/" + JobFileStem(jobName) + "-" + time;
  std::string path = stem + ".pdf";
  // A second printout of the same name within one second gets "-2", the next "-3".
  for (int n = 2; NameFactsOf(path).error == 0; ++n) path = stem + "-" + std::to_string(n) + ".pdf";
  return path;
}

#if RQ_HAVE_HPDF
namespace {
void OnPdfError(HPDF_STATUS, HPDF_STATUS, void* failed) { *static_cast<bool*>(failed) = true; }
}  // namespace

struct JobPdf::Document {
  const PdfLibrary* hpdf = nullptr;
  HPDF_Doc pdf = nullptr;
  HPDF_Font font = nullptr;
  bool failed = false;
  ~Document() {
    if (pdf) hpdf->HPDF_Free(pdf);
  }
};

JobPdf::JobPdf() : doc_(std::make_unique<Document>()) {
  doc_->hpdf = LoadPdfLibrary();
  if (!doc_->hpdf) return;
  // The library keeps the address of failed for its error handler, so the Document must stay at
  // one place on the heap while the PDF lives.
  doc_->pdf = doc_->hpdf->HPDF_New(OnPdfError, &doc_->failed);
  if (!doc_->pdf) return;
  doc_->hpdf->HPDF_SetCompressionMode(doc_->pdf, HPDF_COMP_ALL);
  doc_->font = doc_->hpdf->HPDF_GetFont(doc_->pdf, "Courier", "WinAnsiEncoding");
}

JobPdf::~JobPdf() = default;

void JobPdf::addPage(const std::vector<std::string>& lines) {
  // 80 columns of Courier at 9.6 pt are 461 pt wide; 66 lines at 10.8 pt
  // are 713 pt: every page of every printout fits on US Letter.
  constexpr float kFontSize = 9.6f, kLeading = 10.8f;
  constexpr float kPageW = 612, kPageH = 792, kLeft = 75, kTop = 40;
  if (!doc_->pdf || doc_->failed) return;
  const PdfLibrary* hpdf = doc_->hpdf;
  HPDF_Page page = hpdf->HPDF_AddPage(doc_->pdf);
  hpdf->HPDF_Page_SetWidth(page, kPageW);
  hpdf->HPDF_Page_SetHeight(page, kPageH);
  hpdf->HPDF_Page_BeginText(page);
  hpdf->HPDF_Page_SetFontAndSize(page, doc_->font, kFontSize);
  hpdf->HPDF_Page_SetTextLeading(page, kLeading);
  // PDF heights count up from the bottom edge: the first baseline is at 792 - 40 = 752 pt, the
  // 66th at 752 - 65 * 10.8 = 50 pt.
  hpdf->HPDF_Page_MoveTextPos(page, kLeft, kPageH - kTop);
  for (const auto& l : lines) {
    hpdf->HPDF_Page_ShowText(page, PdfLineText(l).c_str());
    hpdf->HPDF_Page_MoveToNextLine(page);
  }
  hpdf->HPDF_Page_EndText(page);
}

std::string JobPdf::finish(const std::string& title) {
  if (!doc_->pdf) return "";
  const PdfLibrary* hpdf = doc_->hpdf;
  hpdf->HPDF_SetInfoAttr(doc_->pdf, HPDF_INFO_TITLE, title.c_str());
  hpdf->HPDF_SetInfoAttr(doc_->pdf, HPDF_INFO_CREATOR, "Rollquill");
  std::string out;
  bool& failed = doc_->failed;
  if (!failed && hpdf->HPDF_SaveToStream(doc_->pdf) == HPDF_OK) {
    hpdf->HPDF_ResetStream(doc_->pdf);
    for (;;) {
      HPDF_BYTE buf[8192];
      // Holds the room on the way in and the bytes read on the way out, so it is set anew each
      // round. The bytes are appended before the status is tested, since the last block can arrive
      // with the end-of-stream status.
      HPDF_UINT32 n = sizeof buf;
      HPDF_STATUS st = hpdf->HPDF_ReadFromStream(doc_->pdf, buf, &n);
      out.append(reinterpret_cast<char*>(buf), n);
      if (st == HPDF_STREAM_EOF || n == 0) break;
      if (st != HPDF_OK) {
        failed = true;
        break;
      }
    }
  }
  // An error halfway gives nothing rather than a cut-off PDF.
  return failed ? "" : out;
}

#else
struct JobPdf::Document {};
JobPdf::JobPdf() = default;
JobPdf::~JobPdf() = default;
void JobPdf::addPage(const std::vector<std::string>&) {}
std::string JobPdf::finish(const std::string&) { return ""; }
#endif

std::string RenderJobPdf(const std::string& bytes, const std::string& title) {
  JobPdf pdf;
  // Empty bytes still split into one page, so the PDF then has one blank sheet.
  for (const auto& page : SplitJobPages(bytes)) pdf.addPage(page);
  return pdf.finish(title);
}

}  // namespace rq
