#include "reports/classes_counted_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/name_order.h"

namespace rq {
namespace {

// The classes are handed over in NameBefore's order whatever order they are
// added in: names alike but for case, one the start of another, names alike
// in their first 16 bytes and longer, bytes above 127, and enough names
// that the readers' window turns over many times. None of these files
// exists, so every class comes back uncounted, to be counted in its place.
TEST(ClassesCountedAheadTest, HandsClassesOverInNameOrder) {
  std::vector<std::string> names = {"b.GR1", "B.GR1", "a.GR1", "A.GR1", "AB.GR1", "ab.gr1", "A.GR",
                                    "LONGCLASSNAME-16.GR1", "longclassname-16.GR1",
                                    "LONGCLASSNAME-16.GR", "LONGCLASSNAME-16", "LONGCLASSNAME-1",
                                    "LONGCLASSNAME-16.gr2", "\xC3\xA9T\xC3\xA9.GR2", "_x.GR3", "[.GR3"};
  for (int i = 4999; i >= 0; --i) names.push_back("C" + std::to_string(i * 7919 % 5000) + ".GKE");
  std::vector<std::string> taken;
  std::vector<size_t> places;
  std::vector<int> tags;
  ClassesCountedAhead ahead("09", [&](const CountedClass& c) {
    taken.emplace_back(c.name);
    places.push_back(c.place);
    tags.push_back(c.tag);
    EXPECT_EQ(c.figures, nullptr);
  });
  for (size_t i = 0; i < names.size(); ++i) ahead.add(names[i], static_cast<int>(i));
  ahead.walked();
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end(), NameBefore);
  EXPECT_EQ(taken, sorted);
  for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i], i);
  // Each class keeps its own tag.
  for (size_t i = 0; i < taken.size(); ++i)
    EXPECT_EQ(names[static_cast<size_t>(tags[i])], taken[i]) << i;
}

}  // namespace
}  // namespace rq
