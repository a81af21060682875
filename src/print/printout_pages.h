// A printout's pages as its bytes come, so a long printout is never held
// whole as text: a page is handed on once its form feed and that form
// feed's line end have come. The empty pages between others are kept and
// none after the last; a printout of empty pages is one empty page.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class PrintoutPages {
 public:
  using Page = std::vector<std::string>;
  // The pages these bytes finish, in order.
  std::vector<Page> add(std::string_view bytes);
  // The printout has ended: its last pages. Afterwards the next printout
  // can begin.
  std::vector<Page> finish();
  // True once a printout has had bytes.
  bool started() const { return started_; }
  // The printout's first bytes, enough for a name when it has none.
  const std::string& opening() const { return opening_; }

 private:
  void take(const Page& page, std::vector<Page>& out);
  std::string pending_;  // the bytes of the page not finished yet
  std::string opening_;
  size_t blankPages_ = 0;  // empty pages held back until one with lines
  bool pagesGiven_ = false;
  bool started_ = false;
};

}  // namespace rq
