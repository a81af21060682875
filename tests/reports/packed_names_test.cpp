#include "reports/packed_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

// Names of every length a folder gives, among enough others that the
// buffer moves many times while they are added.
TEST(PackedNamesTest, GivesBackEveryNameAsAdded) {
  std::vector<std::string> names = {"SMITH.GR1", "", "a", std::string(255, 'x'), "\xC3\xA9T\xC3\xA9.GR2"};
  for (int i = 0; i < 5000; ++i) names.push_back("C" + std::to_string(i) + ".GKE");
  names.push_back("LAST");
  PackedNames list;
  EXPECT_TRUE(list.empty());
  for (const std::string& name : names) list.add(name);
  ASSERT_EQ(list.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(list[i], names[i]) << i;
  size_t i = 0;
  for (std::string_view name : list) EXPECT_EQ(name, names[i++]);
  EXPECT_EQ(i, names.size());
}

}  // namespace
}  // namespace rq
