// Which names are class files, and of which grade level.
#include "data/class_file_name.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(ClassFileName, GradeLevelOfTheExtension) {
  struct Case {
    const char* name;
    int grade;
  } cases[] = {
      {"SMITH.GR1", 7},  {"smith.gr1", 7},  {"TOTS.GKE", 1},         {"TOTS.gks", 5},
      {"KIDS.GPF", 6},   {"A.G16", 13},     {"/home/rq/B.G78", 16},  {"JONES.GR8", 15},
      {"SMITH.CR1", 0},  {"NOTES.GXY", 0},  {"SMITH.GR10", 0},       {"SMITH.GR", 0},
      {"GR1", 0},        {"", 0},           {"old.gr1/NOTES", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GradeLevelOfClassFile(c.name), c.grade) << c.name;
}

}  // namespace
}  // namespace rq
