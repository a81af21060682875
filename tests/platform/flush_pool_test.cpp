#include "platform/threads/flush_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/file_operation_seam.h"
#include "support/test_support.h"

namespace rq {
namespace {

// What the pool did, in order, from all its threads.
struct Events {
  std::mutex lock;
  std::vector<std::string> seen;
  void add(const std::string& e) {
    std::lock_guard<std::mutex> hold(lock);
    seen.push_back(e);
  }
  // Where e happened; seen.size() when it never did.
  size_t at(const std::string& e) {
    return static_cast<size_t>(std::find(seen.begin(), seen.end(), e) - seen.begin());
  }
  size_t count(const std::string& e) { return static_cast<size_t>(std::count(seen.begin(), seen.end(), e)); }
};

struct FakeFile : PendingFile {
  FakeFile(Events& events, std::string name, std::string folder, bool first = false)
      : events(events), name(std::move(name)), where(std::move(folder)), first(first) {}
  int write() override {
    events.add("write " + name);
    return writeError;
  }
  int flush() override {
    events.add("flush " + name);
    return flushError;
  }
  int place() override {
    events.add("place " + name);
    return placeError;
  }
  const std::string& folder() const override { return where; }
  bool nameFirst() const override { return first; }

  Events& events;
  std::string name, where;
  bool first;
  int writeError = 0, flushError = 0, placeError = 0;
};

// Lines for one log: a later one is written as part of the first.
struct FakeLines : FakeFile {
  using FakeFile::FakeFile;
  bool absorbs() const override { return true; }
  bool absorb(PendingFile& later) override {
    auto* other = dynamic_cast<FakeLines*>(&later);
    if (!other) return false;
    events.add("absorb " + other->name);
    return true;
  }
};

// A file whose write says it has begun and then waits to be let go, so
// that the batches after it gather meanwhile.
struct HeldFile : FakeFile {
  using FakeFile::FakeFile;
  std::mutex lock;
  std::condition_variable changed;
  bool begun = false, letGo = false;
  int write() override {
    std::unique_lock<std::mutex> hold(lock);
    begun = true;
    changed.notify_all();
    changed.wait(hold, [&] { return letGo; });
    return 0;
  }
  void waitUntilBegun() {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return begun; });
  }
  void release() {
    std::lock_guard<std::mutex> hold(lock);
    letGo = true;
    changed.notify_all();
  }
};

class FlushPoolTest : public ::testing::Test {
 protected:
  // The folders are real, since the pool flushes them.
  void SetUp() override {
    dir = test::MakeTempDir();
    copies = dir + "/copies";
    data = dir + "/data";
    std::filesystem::create_directories(copies);
    std::filesystem::create_directories(data);
    SetFileOperationSeam([this](FileOperation op, const std::string& path) {
      if (op == FileOperation::Flush) events.add(path == copies ? "folder copies" : path == data ? "folder data" : path);
      return 0;
    });
  }
  void TearDown() override {
    SetFileOperationSeam(nullptr);
    test::RemoveTree(dir);
  }

  // A class's batch as the mass update makes it: the copy of its
  // calendar, the calendar, the copy of its class file, the class file.
  // The files are the pool's until it is done; their names stay.
  static std::vector<std::string> NamesOf(const std::string& c) {
    return {c + " copy cal", c + " cal", c + " copy class", c + " class"};
  }
  std::vector<FakeFile*> addClass(FlushPool& pool, const std::string& c) {
    std::vector<FakeFile*> files;
    const std::vector<std::string> names = NamesOf(c);
    for (size_t i = 0; i < names.size(); ++i) {
      auto f = std::make_unique<FakeFile>(events, names[i], i % 2 == 0 ? copies : data, i % 2 == 0);
      files.push_back(f.get());
      pool.add(std::move(f));
    }
    return files;
  }

  Events events;
  std::string dir, copies, data;
};

// Every file of a batch is flushed before any of it is put in place; the
// copies are in place and their folder flushed before the data files; the
// data files go in their order, and their folder is flushed once, at the
// finish, after every one.
TEST_F(FlushPoolTest, EachBatchIsOnDiskBeforeItsFilesGoInPlaceAndTheFolderIsFlushedOnceAtTheEnd) {
  constexpr int kClasses = 12;
  {
    FlushPool pool;
    for (int c = 0; c < kClasses; ++c) {
      addClass(pool, "C" + std::to_string(c));
      pool.endBatch();
    }
    EXPECT_TRUE(pool.finish().empty());
  }
  for (int c = 0; c < kClasses; ++c) {
    const std::vector<std::string> names = NamesOf("C" + std::to_string(c));
    SCOPED_TRACE(names[1]);
    const size_t copyFolder = [&] {
      // The flush of the copies' folder that came after this class's copies.
      for (size_t i = events.at("place " + names[2]); i < events.seen.size(); ++i)
        if (events.seen[i] == "folder copies") return i;
      return events.seen.size();
    }();
    size_t lastFlush = 0;
    for (const std::string& n : names) lastFlush = std::max(lastFlush, events.at("flush " + n));
    EXPECT_LT(lastFlush, events.at("place " + names[0]));
    EXPECT_LT(copyFolder, events.at("place " + names[1]));
    EXPECT_LT(events.at("place " + names[1]), events.at("place " + names[3]));
    for (const std::string& n : names) EXPECT_EQ(events.count("place " + n), 1u) << n;
  }
  EXPECT_EQ(events.count("folder data"), 1u);
  EXPECT_EQ(events.seen.back(), "folder data");
}

// A file that cannot be flushed fails its own batch: none of that batch's
// files is put in place (the class keeps every old byte) and the others
// go on. A rename that fails keeps the files after it in its batch out.
TEST_F(FlushPoolTest, AFailureIsToldForItsBatchAndLeavesTheOtherBatchesAlone) {
  std::vector<FlushPool::Failure> failed;
  {
    FlushPool pool;
    for (int c = 0; c < 3; ++c) {
      const std::vector<FakeFile*> files = addClass(pool, "C" + std::to_string(c));
      if (c == 1) files[3]->flushError = EIO;
      if (c == 2) files[1]->placeError = EXDEV;
      pool.endBatch();
    }
    failed = pool.finish();
  }
  ASSERT_EQ(failed.size(), 2u);
  std::sort(failed.begin(), failed.end(), [](auto& a, auto& b) { return a.batch < b.batch; });
  EXPECT_EQ(failed[0].batch, 2u);
  EXPECT_EQ(failed[0].error, EIO);
  EXPECT_EQ(failed[1].batch, 3u);
  EXPECT_EQ(failed[1].error, EXDEV);
  for (const std::string& n : NamesOf("C0")) EXPECT_EQ(events.count("place " + n), 1u) << n;
  EXPECT_EQ(events.count("place C1 cal"), 0u);
  EXPECT_EQ(events.count("place C1 class"), 0u);
  EXPECT_EQ(events.count("place C2 class"), 0u);
}

// Batches that wait while the pool is busy go together: lines for one log
// are written and flushed once for all of them, and a failure of that
// write fails each batch that had lines in it.
TEST_F(FlushPoolTest, BatchesThatWaitedGoTogetherAndShareOneWriteOfTheirLines) {
  std::vector<FlushPool::Failure> failed;
  {
    FlushPool pool;
    auto first = std::make_unique<HeldFile>(events, "held", data);
    HeldFile& held = *first;
    pool.add(std::move(first));
    pool.endBatch();
    held.waitUntilBegun();
    for (int b = 1; b <= 4; ++b) {
      auto lines = std::make_unique<FakeLines>(events, "lines " + std::to_string(b), data);
      if (b == 1) lines->writeError = ENOSPC;
      pool.add(std::move(lines));
      pool.add(std::make_unique<FakeFile>(events, "file " + std::to_string(b), data));
      pool.endBatch();
    }
    held.release();
    failed = pool.finish();
  }
  EXPECT_EQ(events.count("write lines 1"), 1u);
  for (const char* absorbed : {"lines 2", "lines 3", "lines 4"}) {
    EXPECT_EQ(events.count(std::string("absorb ") + absorbed), 1u) << absorbed;
    EXPECT_EQ(events.count(std::string("write ") + absorbed), 0u) << absorbed;
  }
  EXPECT_EQ(failed.size(), 4u);
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(events.count("place file " + std::to_string(b)), 0u) << b;
}

}  // namespace
}  // namespace rq
