// The order class files are gone through: by name, letters in any case
// alike, the same wherever the folder lies.
#include "data/name_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rq {
namespace {

TEST(NameOrder, LettersInAnyCaseAlikeAndShorterFirst) {
  std::vector<std::string> names = {"zeta.gr1", "SMITH.GR2", "Smith.GR1", "SMITH.GR1",
                                    "SMIT.GR1", "_X.GR1",   "ADAMS.GR1", "9.GR1"};
  std::sort(names.begin(), names.end(), NameBefore);
  EXPECT_EQ(names, (std::vector<std::string>{"9.GR1", "ADAMS.GR1", "SMIT.GR1", "SMITH.GR1",
                                             "Smith.GR1", "SMITH.GR2", "zeta.gr1", "_X.GR1"}));
  EXPECT_FALSE(NameBefore("A", "A"));
}

}  // namespace
}  // namespace rq
