/*
 * Draws on an in-memory Screen and reads it back through text(), rowText() and at(), with no
 * terminal involved.
 */
#include "platform/console/screen.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(Screen, SaveAndRestorePutBackWhatWasUnder) {
  Screen s;
  s.fill(Rect{}, 177, 0x1F);
  s.write(10, 5, "MENU", 0x70);
  Rect box{8, 4, 20, 7};
  SavedRect saved = s.save(box);
  // Both corners of a Rect belong to it: columns 8 to 20 are 13 and rows 4 to 7 are 4, so 52
  // cells.
  ASSERT_EQ(saved.cells.size(), 13u * 4u);
  std::string before = s.text();
  s.fill(box, ' ', 0x4F);
  s.write(9, 5, "message", 0x4F);
  s.restore(saved);
  EXPECT_EQ(s.text(), before);
  EXPECT_EQ(s.at(10, 5), (Cell{'M', 0x70}));
  EXPECT_EQ(s.at(8, 4), (Cell{177, 0x1F}));
  EXPECT_EQ(s.at(21, 5), (Cell{177, 0x1F}));  // just outside the box
}

TEST(Screen, NestedSavesUnwindInOrder) {
  Screen s;
  s.clear(0x07);
  SavedRect outer = s.save(Rect{1, 1, 10, 3});
  s.fill(Rect{1, 1, 10, 3}, 'o', 0x17);
  SavedRect inner = s.save(Rect{3, 2, 5, 2});
  s.fill(Rect{3, 2, 5, 2}, 'i', 0x47);
  // The inner save holds 'o' cells, so it must go back first; after the outer one it would put
  // them on the cleared screen.
  s.restore(inner);
  EXPECT_EQ(s.rowText(2).substr(0, 10), "oooooooooo");
  s.restore(outer);
  EXPECT_EQ(s.rowText(2).substr(0, 10), std::string(10, ' '));
}

TEST(Screen, OffScreenWritesAreIgnoredAndEdgesKept) {
  Screen s;
  s.write(78, 25, "abcdef", 0x07);  // runs off the right edge
  s.put(0, 1, 'x', 0x07);
  s.put(1, 26, 'x', 0x07);
  // Columns count from 1, so index 77 is column 78: a, b and c fill 78 to 80 and the rest is
  // dropped, not wrapped.
  EXPECT_EQ(s.rowText(25).substr(77), "abc");
  EXPECT_EQ(s.text().find('x'), std::string::npos);
  SavedRect edge = s.save(Rect{79, 24, 80, 25});
  s.fill(Rect{79, 24, 80, 25}, '#', 0x07);
  s.restore(edge);
  EXPECT_EQ(s.rowText(25).substr(77), "abc");
}

TEST(Screen, GenerationCountsChanges) {
  Screen s;
  uint64_t g = s.generation();
  s.put(1, 1, 'a', 0x07);
  EXPECT_GT(s.generation(), g);
}

}  // namespace
}  // namespace rq
