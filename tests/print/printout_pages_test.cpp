// A printout's pages handed on as its bytes come, in whatever pieces, are
// the pages of the whole printout split at once: the Windows spooler draws
// them one by one, the PDF printers lay them out one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/job_pages.h"
#include "print/printout_pages.h"

namespace rq {
namespace {

using Pages = std::vector<PrintoutPages::Page>;

Pages InPieces(PrintoutPages& stream, const std::string& bytes, size_t piece) {
  Pages got;
  for (size_t at = 0; at < bytes.size(); at += piece)
    for (auto& page : stream.add(bytes.substr(at, piece))) got.push_back(page);
  for (auto& page : stream.finish()) got.push_back(page);
  return got;
}

TEST(PrintoutPagesTest, PagesAsTheBytesComeAreThoseOfTheWholePrintout) {
  const std::string printouts[] = {
      "a\r\n\f\r\nb\r\n\f\r\n",
      // an empty page between two kept, none after the last form feed
      "x\r\n\f\r\n\f\r\ny\r\n\f\r\n",
      "x\r\n\f\r\n\f\r\n",
      // no form feed at the end; a bare form feed
      "x\r\n            \r\n\f",
      "\f\r\n\f\r\n",
      "a\r\n\f\rb\r\n\f\r\n",
  };
  for (const std::string& bytes : printouts) {
    for (size_t piece : {bytes.size(), size_t{1}, size_t{2}}) {
      PrintoutPages stream;
      EXPECT_EQ(InPieces(stream, bytes, piece), SplitJobPages(bytes))
          << testing::PrintToString(bytes) << " in pieces of " << piece;
    }
  }
}

TEST(PrintoutPagesTest, EachPrintoutStartsAfresh) {
  PrintoutPages stream;
  EXPECT_FALSE(stream.started());
  EXPECT_EQ(stream.finish(), Pages{});  // no printout, no page
  InPieces(stream, "\f\r\n", 1);
  EXPECT_FALSE(stream.started());
  EXPECT_EQ(InPieces(stream, "b\r\n", 3), (Pages{{"b"}}));

  // The opening is the printout's own, for its name.
  stream.add("    Rollquill V1.04a\r\n   Monthly Report\r\n");
  EXPECT_EQ(DefaultJobName(stream.opening()), "Monthly Report");
  stream.finish();
  stream.add("Next\r\n");
  EXPECT_EQ(stream.opening(), "Next\r\n");
}

}  // namespace
}  // namespace rq
