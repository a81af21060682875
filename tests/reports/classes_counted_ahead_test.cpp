#include "reports/classes_counted_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/name_order.h"

namespace rq {
namespace {

// The classes are handed over by group, each in NameBefore's order,
// whatever order they are added in: names alike but for case, one the
// start of another, names alike in their first 16 bytes and longer, bytes
// above 127, and enough names that the readers' window turns over many
// times. None of these files exists, so every class comes back uncounted,
// to be counted in its place.
TEST(ClassesCountedAheadTest, HandsClassesOverByGroupInNameOrder) {
  std::vector<std::string> names = {"b.GR1", "B.GR1", "a.GR1", "A.GR1", "AB.GR1", "ab.gr1", "A.GR",
                                    "LONGCLASSNAME-16.GR1", "longclassname-16.GR1",
                                    "LONGCLASSNAME-16.GR", "LONGCLASSNAME-16", "LONGCLASSNAME-1",
                                    "LONGCLASSNAME-16.gr2", "\xC3\xA9T\xC3\xA9.GR2", "_x.GR3", "[.GR3"};
  for (int i = 4999; i >= 0; --i) names.push_back("C" + std::to_string(i * 7919 % 5000) + ".GKE");
  for (const uint8_t groups : {1, 3}) {
    SCOPED_TRACE(groups);
    // The group of each name: the first names all in one when there are
    // several, so that names alike in their keys meet within a group.
    auto groupOf = [&](size_t i) { return static_cast<uint8_t>(i < 16 ? 0 : i % groups); };
    ClassesCountedAhead ahead("09");
    for (size_t i = 0; i < names.size(); ++i) ahead.add(names[i], groupOf(i));
    ahead.walked();
    std::vector<std::pair<uint8_t, std::string>> expected;
    for (size_t i = 0; i < names.size(); ++i) expected.emplace_back(groupOf(i), names[i]);
    std::sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) {
      return x.first != y.first ? x.first < y.first : NameBefore(x.second, y.second);
    });
    ASSERT_EQ(ahead.size(), names.size());
    for (size_t i = 0; i < ahead.size(); ++i) {
      const CountedClass c = ahead.at(i);
      EXPECT_EQ(c.place, i);
      EXPECT_EQ(c.group, expected[i].first) << i;
      EXPECT_EQ(std::string(c.name), expected[i].second) << i;
      EXPECT_EQ(c.figures, nullptr);
      EXPECT_TRUE(c.line.empty());
    }
  }
}

}  // namespace
}  // namespace rq
