// The bytes of one print job as pages and as a PDF: split at its form
// feeds, named, and laid out on US Letter for the PDF and CUPS printers.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace rq {

// The pages of a job's bytes: lines split at CR LF, a page ending at every
// form feed (the line end written after a form feed belongs to it).
std::vector<std::vector<std::string>> SplitJobPages(const std::string& bytes);

// The job's name when the program gave none: its first text line after the
// title line, trimmed ("Summary Report Through the Month of Sep").
std::string DefaultJobName(const std::string& bytes);

// A PDF made a page at a time, so a long printout is never held whole as
// text: US Letter, fixed-pitch font, 80 columns.
class JobPdf {
 public:
  JobPdf();
  ~JobPdf();
  JobPdf(const JobPdf&) = delete;
  JobPdf& operator=(const JobPdf&) = delete;
  void addPage(const std::vector<std::string>& lines);
  // The finished document; an empty string when the PDF library failed.
  std::string finish(const std::string& title);

 private:
  struct Document;
  std::unique_ptr<Document> doc_;
};

// A PDF of the pages, one page per form feed. Returns an empty string when
// the PDF library fails.
std::string RenderJobPdf(const std::string& bytes, const std::string& title);

// A file name from a job name and a time: letters, digits, '-' and '_'.
std::string JobFileStem(const std::string& jobName);

// A name for the job's PDF in folder that no file has yet: the stem of the
// job's name and the local time ("folder/Class_Summary-20260914-081502.pdf"),
// with -2, -3 and so on after it while that is taken.
std::string NewJobPdfPath(const std::string& folder, const std::string& jobName);

}  // namespace rq
