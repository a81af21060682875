#include "platform/read_ahead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/file_reading.h"
#include "support/test_support.h"

namespace rq {
namespace {

// The names of a list the test holds, as the read-ahead asks for them.
std::function<std::string(size_t)> PathsOf(std::vector<std::string> names) {
  return [names = std::move(names)](size_t k) { return names[k]; };
}

class ReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir();
    ASSERT_EQ(::chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir("/"), 0);
    test::RemoveTree(dir);
  }
  // n files F0 ... with contents that tell them apart.
  std::vector<std::string> writeFiles(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      names.push_back("F" + std::to_string(i));
      test::WriteFile(names.back(), std::string(static_cast<size_t>(100 + i), 'a' + i % 26));
    }
    return names;
  }
  std::string dir;
};

TEST_F(ReadAheadTest, FilesTakenInTheirOrderAreTheFiles) {
  // Far more files than the readers run ahead.
  std::vector<std::string> names = writeFiles(500);
  ReadAhead ahead(names.size(), PathsOf(names));
  for (const std::string& name : names) {
    std::string got;
    ASSERT_TRUE(ahead.take(name, got, 1 << 20)) << name;
    EXPECT_EQ(got, test::ReadFile(name)) << name;
  }
}

// What the readers leave to the caller, who then reads the file the usual
// way with its own existence test, messages and errors.
TEST_F(ReadAheadTest, LeavesToTheCallerWhatItCannotServe) {
  std::vector<std::string> names = writeFiles(200);
  test::WriteFile("LOCKED", "read only");
  ::chmod("LOCKED", 0444);
  ASSERT_EQ(::mkfifo("PIPE", 0666), 0);
  ::mkdir("FOLDER", 0777);
  std::vector<std::string> listed = {"F0", "F1", "F2", "MISSING", "LOCKED", "PIPE", "FOLDER", "F3"};
  listed.insert(listed.end(), names.begin() + 4, names.end());
  ReadAhead ahead(listed.size(), PathsOf(listed));
  std::string got;
  EXPECT_FALSE(ahead.take("NOT.LISTED", got, 100));
  EXPECT_FALSE(ahead.take("F199", got, 1000)) << "far ahead of the caller";
  EXPECT_TRUE(ahead.take("F0", got, 1000));
  EXPECT_TRUE(ahead.take("F2", got, 1000));
  EXPECT_FALSE(ahead.take("F1", got, 1000)) << "passed over";
  for (const char* name : {"MISSING", "LOCKED", "PIPE", "FOLDER"})
    EXPECT_FALSE(ahead.take(name, got, 1000)) << name;
  EXPECT_FALSE(ahead.take("F2", got, 1000)) << "taken already";
  ASSERT_TRUE(ahead.take("F3", got, 50));
  EXPECT_EQ(got, std::string(50, 'd')) << "no more than the limit";
}

TEST_F(ReadAheadTest, ReadingThroughItKeepsTheUsualAnswers) {
  writeFiles(3);
  test::WriteFile("SMITH.GR1", "class");
  ReadAhead ahead(4, PathsOf({"F0", "smith.gr1", "MISSING", "F2"}));
  std::string got;
  EXPECT_TRUE(ReadExistingFile("F0", got, 1000));
  EXPECT_EQ(got, test::ReadFile("F0"));
  // Found by the case-insensitive search the readers do not make.
  EXPECT_TRUE(ReadExistingFile("smith.gr1", got, 1000));
  EXPECT_EQ(got, "class");
  EXPECT_FALSE(ReadExistingFile("MISSING", got, 1000));
  EXPECT_TRUE(ReadExistingFile("F2", got, 1000));
  EXPECT_EQ(got, test::ReadFile("F2"));
}

// A caller that passes over files while they are being read, over many
// windows, gets every file it asks for and never waits for ever; the
// readers it adds stay within the machine's bound.
TEST_F(ReadAheadTest, PassingOverFilesInEveryWindowNeverStallsTheReaders) {
  std::vector<std::string> names = writeFiles(3000);
  for (size_t step : {1u, 3u, 70u}) {
    ReadAhead ahead(names.size(), PathsOf(names));
    for (size_t i = 0; i < names.size(); i += step) {
      std::string got;
      ASSERT_TRUE(ahead.take(names[i], got, 1 << 20)) << names[i] << " step " << step;
      ASSERT_EQ(got.size(), 100 + i) << names[i];
    }
    EXPECT_GE(ahead.readers(), 2u);
    EXPECT_LE(ahead.readers(), ReadAhead::MostReaders());
  }
}

TEST_F(ReadAheadTest, EndsWhenItsCallerStopsEarly) {
  std::vector<std::string> names = writeFiles(300);
  {
    ReadAhead ahead(names.size(), PathsOf(names));
    std::string got;
    EXPECT_TRUE(ahead.take("F0", got, 1000));
  }
  EXPECT_EQ(ActiveReadAhead(), nullptr);
  ReadAhead none(0, PathsOf({}));
  EXPECT_EQ(ActiveReadAhead(), &none);
}

}  // namespace
}  // namespace rq
