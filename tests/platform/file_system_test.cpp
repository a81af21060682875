#include "platform/files/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace rq {
namespace {

class FileSystemTest : public test::ScreenTest {};

// Every kind of name counts as taken, in any case: a new name must never
// land on it.
TEST_F(FileSystemTest, ANameIsTakenByAnythingThatStandsThereInAnyCase) {
  test::WriteFile("SMITH.GR1", "x");
  ASSERT_EQ(::mkdir("FOLDER.GR1", 0755), 0);
  struct Case {
    const char* name;
    bool taken;
  } cases[] = {
      {"SMITH.GR1", true}, {"smith.gr1", true}, {"Smith.Gr1", true},
      {"folder.gr1", true}, {"JONES.GR1", false}, {"", false},
#ifndef _WIN32  // links need rights a Windows user seldom has
      {"dangle.gr1", true},
#endif
  };
#ifndef _WIN32
  ASSERT_EQ(::symlink("nowhere", "DANGLE.GR1"), 0);
#endif
  for (const Case& c : cases) EXPECT_EQ(NameTaken(c.name), c.taken) << c.name;
}

// Whether files can be made in a folder: yes in this one, and asking
// leaves nothing behind (on Windows a file is made and taken away again);
// no for a folder that is missing or a file.
TEST_F(FileSystemTest, CanCreateInAsksWithoutLeavingAFile) {
  test::WriteFile("plain", "x");
  EXPECT_TRUE(CanCreateIn("."));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"plain"});
  EXPECT_FALSE(CanCreateIn("missing"));
  EXPECT_FALSE(CanCreateIn("plain"));
}

TEST_F(FileSystemTest, RenameNeverReplacesAndLeavesBothFilesAsTheyWere) {
  test::WriteFile("OLD.GR1", "old");
  test::WriteFile("NEW.GR1", "new");
  EXPECT_EQ(RenameNoReplace("OLD.GR1", "NEW.GR1"), EEXIST);
  EXPECT_EQ(test::ReadFile("OLD.GR1"), "old");
  EXPECT_EQ(test::ReadFile("NEW.GR1"), "new");
  EXPECT_EQ(RenameNoReplace("OLD.GR1", "OTHER.GR1"), 0);
  EXPECT_FALSE(test::Exists("OLD.GR1"));
  EXPECT_EQ(test::ReadFile("OTHER.GR1"), "old");
  EXPECT_EQ(RemoveFile("OTHER.GR1"), 0);
  EXPECT_EQ(RemoveFile("OTHER.GR1"), ENOENT);
}

// Read-only is the mode's word, whoever the program runs as; a link is
// looked at as itself only when asked so.
TEST_F(FileSystemTest, FactsFollowLinksOnlyWhereAskedAndReadOnlyComesFromTheMode) {
  test::WriteFile("LOCKED.CAL", "x");
  ASSERT_EQ(::chmod("LOCKED.CAL", 0444), 0);
#ifdef _WIN32  // links need rights a Windows user seldom has
  const FileFacts file = FactsOf("LOCKED.CAL");
#else
  ASSERT_EQ(::symlink("LOCKED.CAL", "LINK.CAL"), 0);
  const FileFacts file = FactsOf("LINK.CAL");
  const FileFacts name = NameFactsOf("LINK.CAL");
  EXPECT_TRUE(name.link);
  EXPECT_FALSE(name.readOnly);
  EXPECT_TRUE(SameFile("link.cal", "LOCKED.CAL"));
#endif
  EXPECT_TRUE(file.ordinary);
  EXPECT_TRUE(file.readOnly);
  EXPECT_FALSE(file.link);
  EXPECT_EQ(FactsOf("MISSING.CAL").error, ENOENT);
  EXPECT_TRUE(IsFolder("."));
  EXPECT_TRUE(SameFile("locked.cal", "LOCKED.CAL"));
  EXPECT_FALSE(SameFile("LOCKED.CAL", "MISSING.CAL"));
}

}  // namespace
}  // namespace rq
