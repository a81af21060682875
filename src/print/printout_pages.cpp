#include "print/printout_pages.h"

#include <algorithm>

#include "print/job_pages.h"

namespace rq {

namespace {
// Enough of a printout's start for its name: the title line and the next.
constexpr size_t kOpeningBytes = 4096;
}  // namespace

std::vector<PrintoutPages::Page> PrintoutPages::add(std::string_view bytes) {
  std::vector<Page> out;
  if (bytes.empty()) return out;
  started_ = true;
  if (opening_.size() < kOpeningBytes)
    opening_.append(bytes, 0, std::min(bytes.size(), kOpeningBytes - opening_.size()));
  pending_ += bytes;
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
  if (cut == std::string::npos) return out;
  const std::string done = pending_.substr(0, cut);
  pending_.erase(0, cut);
  // One page per form feed, the empty ones too.
  std::vector<Page> pages = SplitJobPages(done);
  pages.resize(static_cast<size_t>(std::count(done.begin(), done.end(), '\f')));
  for (const Page& page : pages) take(page, out);
  return out;
}

void PrintoutPages::take(const Page& page, std::vector<Page>& out) {
  // An empty page counts only once a page with lines follows it: the
  // printout ends with its form feed, and no empty page after it.
  if (page.empty()) {
    ++blankPages_;
    return;
  }
  for (; blankPages_ > 0; --blankPages_) out.emplace_back();
  out.push_back(page);
  pagesGiven_ = true;
}

std::vector<PrintoutPages::Page> PrintoutPages::finish() {
  std::vector<Page> out;
  // What follows the last form feed, if anything, is the last page.
  if (!pending_.empty())
    for (const Page& page : SplitJobPages(pending_)) take(page, out);
  if (started_ && !pagesGiven_) out.emplace_back();
  *this = PrintoutPages{};
  return out;
}

}  // namespace rq
