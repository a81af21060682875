#include "print/job_printer.h"

#include <algorithm>
#include <vector>

namespace rq {

namespace {
// Enough of a printout's start for its name: the title line and the next.
constexpr size_t kOpeningBytes = 4096;
}  // namespace

bool JobPrinter::write(const std::string& bytes) {
  if (bytes.empty()) return true;
  printed_ = true;
  if (opening_.size() < kOpeningBytes)
    opening_.append(bytes, 0, std::min(bytes.size(), kOpeningBytes - opening_.size()));
  pending_ += bytes;
  addFinishedPages();
  return true;
}

void JobPrinter::addFinishedPages() {
  // The last form feed whose line is known: the line end right after a
  // form feed belongs to it, so one at the very end waits for more bytes.
  size_t cut = std::string::npos;
  size_t p = pending_.rfind('\f');
  while (p != std::string::npos && cut == std::string::npos) {
    if (pending_.compare(p + 1, 2, "\r\n") == 0) {
      cut = p + 3;
    } else if ((p + 1 < pending_.size() && pending_[p + 1] != '\r') || p + 2 < pending_.size()) {
      cut = p + 1;
    } else {
      p = p == 0 ? std::string::npos : pending_.rfind('\f', p - 1);
    }
  }
  if (cut == std::string::npos) return;
  const std::string done = pending_.substr(0, cut);
  pending_.erase(0, cut);
  // One page per form feed, the empty ones too.
  std::vector<std::vector<std::string>> pages = SplitJobPages(done);
  pages.resize(static_cast<size_t>(std::count(done.begin(), done.end(), '\f')));
  for (const auto& page : pages) addPage(page);
}

void JobPrinter::addPage(const std::vector<std::string>& lines) {
  // An empty page counts only once a page with lines follows it: the
  // printout ends with its form feed, and no empty page after it.
  if (lines.empty()) {
    ++blankPages_;
    return;
  }
  if (!pdf_) pdf_ = std::make_unique<JobPdf>();
  for (; blankPages_ > 0; --blankPages_) pdf_->addPage({});
  pdf_->addPage(lines);
  pagesAdded_ = true;
}

bool JobPrinter::endJob() {
  if (!printed_) {
    name_.clear();  // a name given for a printout that did not happen
    return true;
  }
  // What follows the last form feed, if anything, is the last page.
  if (!pending_.empty())
    for (const auto& page : SplitJobPages(pending_)) addPage(page);
  // A printout of empty pages is one empty page.
  if (!pdf_) pdf_ = std::make_unique<JobPdf>();
  if (blankPages_ > 0 && !pagesAdded()) pdf_->addPage({});
  blankPages_ = 0;
  const std::string name = name_.empty() ? DefaultJobName(opening_) : name_;
  const std::string pdf = pdf_->finish(name);
  pdf_.reset();
  pagesAdded_ = false;
  pending_.clear();
  opening_.clear();
  printed_ = false;
  name_.clear();
  return send(pdf, name);
}

}  // namespace rq
