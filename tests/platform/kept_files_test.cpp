#include "platform/files/kept_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "platform/files/replacing_save.h"
#include "platform/threads/flush_pool.h"
#include "support/file_writers.h"
#include "support/test_support.h"

namespace rq {
namespace {

namespace fs = std::filesystem;

// Copies and lines handed to a flushing pool, as the mass update hands
// them, on the pool's threads.
class KeptFilesThroughThePool : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::MakeTempDir(); }
  void TearDown() override { test::RemoveTree(dir); }
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
  }
  std::string dir;
};

// A pool standing changes no save it is not handed: each is on disk when
// it returns.
TEST_F(KeptFilesThroughThePool, ASaveNotHandedThePoolIsOnDiskWhenItReturns) {
  FlushPool pool;
  EXPECT_EQ(WriteNewFile(dir + "/COPY.GR1", "copy"), 0);
  EXPECT_EQ(test::ReadFile(dir + "/COPY.GR1"), "copy");
  EXPECT_EQ(AppendLines(dir + "/log.csv", "H\n", "a\n"), 0);
  EXPECT_EQ(test::ReadFile(dir + "/log.csv"), "H\na\n");
  EXPECT_EQ(WriteWholeFile(dir + "/SMITH.GR1", "whole"), 0);
  EXPECT_EQ(test::ReadFile(dir + "/SMITH.GR1"), "whole");
  EXPECT_TRUE(pool.finish().empty());
}

TEST_F(KeptFilesThroughThePool, TheFirstCopyUnderANameIsKeptAndNoTemporaryIsLeft) {
  test::WriteFile(dir + "/KEPT.GR1", "there before");
  std::vector<FlushPool::Failure> failed;
  {
    FlushPool pool;
    EXPECT_EQ(WriteNewFile(dir + "/KEPT.GR1", "later", &pool), 0);
    EXPECT_EQ(WriteNewFile(dir + "/NEW.GR1", "first", &pool), 0);
    pool.endBatch();
    EXPECT_EQ(WriteNewFile(dir + "/NEW.GR1", "second", &pool), 0);
    pool.endBatch();
    failed = pool.finish();
  }
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(test::ReadFile(dir + "/KEPT.GR1"), "there before");
  EXPECT_EQ(test::ReadFile(dir + "/NEW.GR1"), "first");
  EXPECT_EQ(names(), (std::set<std::string>{"KEPT.GR1", "NEW.GR1"}));
}

TEST_F(KeptFilesThroughThePool, LinesOfEveryBatchGoOnInTheirOrderAfterAllThatIsThere) {
  struct Case {
    const char* was;
    const char* is;
  } cases[] = {
      {"", "H\na\nb\nc\n"},                  // a new log gets its header once
      {"H\nx\n", "H\nx\na\nb\nc\n"},
      // A line a dead writer left partial is ended and marked, never cut.
      {"H\nx\npar", "H\nx\npar\ntorn\na\nb\nc\n"},
      {"H\rx\r", "H\rx\r\na\nb\nc\n"},  // CR alone ends a line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.was);
    const std::string log = dir + "/log.csv";
    if (*c.was) test::WriteFile(log, c.was);
    std::vector<FlushPool::Failure> failed;
    {
      FlushPool pool;
      for (const char* line : {"a\n", "b\n", "c\n"}) {
        EXPECT_EQ(AppendLines(log, "H\n", line, "torn\n", &pool), 0);
        pool.endBatch();
      }
      failed = pool.finish();
    }
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(test::ReadFile(log), c.is);
    fs::remove(log);
  }
}

// Lines for one log under another header, in the same batch, end as they
// would one call after another: the header only into the empty log. (On
// their own, in a later group, they would find the log's first line not
// their header, and be refused.)
TEST_F(KeptFilesThroughThePool, LinesUnderAnotherHeaderJoinTheLogsFirstLines) {
  const std::string log = dir + "/log.csv";
  std::vector<FlushPool::Failure> failed;
  {
    FlushPool pool;
    EXPECT_EQ(AppendLines(log, "H\n", "a\n", {}, &pool), 0);
    EXPECT_EQ(AppendLines(log, "OTHER\n", "b\n", {}, &pool), 0);
    pool.endBatch();
    EXPECT_EQ(AppendLines(log, "H\n", "c\n", {}, &pool), 0);
    pool.endBatch();
    failed = pool.finish();
  }
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(test::ReadFile(log), "H\na\nb\nc\n");
}

TEST_F(KeptFilesThroughThePool, LinesWhoseFlushFailsAreCutBackAndTheirBatchIsTold) {
  const std::string log = dir + "/log.csv";
  test::WriteFile(log, "H\nx\n");
  std::vector<FlushPool::Failure> failed;
  {
    test::FailingWrites failing(FileOperation::Flush, "log.csv", ENOSPC);
    FlushPool pool;
    EXPECT_EQ(AppendLines(log, "H\n", "a\n", {}, &pool), 0);
    EXPECT_EQ(WriteNewFile(dir + "/COPY.GR1", "copy", &pool), 0);
    const size_t batch = pool.endBatch();
    failed = pool.finish();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].batch, batch);
    EXPECT_EQ(failed[0].error, ENOSPC);
  }
  EXPECT_EQ(test::ReadFile(log), "H\nx\n");
  // The copy holds the file's bytes of before; it harms nothing in place.
  EXPECT_EQ(names(), (std::set<std::string>{"COPY.GR1", "log.csv"}));
}

}  // namespace
}  // namespace rq
