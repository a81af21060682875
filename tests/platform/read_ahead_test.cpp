#include "platform/threads/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <poll.h>
#endif

#include <array>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace rq {
namespace {

// Each item's work leaves its own number in the caller's place for it, and
// notes whether it began while the caller still used that place.
struct Numbered {
  explicit Numbered(size_t items) : done(items) {}
  std::vector<std::atomic<int>> done;
  std::array<std::atomic<size_t>, ReadAhead::kDepth> place{};
  std::atomic<size_t> callerAt{0};
  std::atomic<int> tooEarly{0};
  void work(size_t k, size_t reader) {
    if (reader >= ReadAhead::MostReaders()) ++tooEarly;
    if (k >= ReadAhead::kDepth && callerAt <= k - ReadAhead::kDepth) ++tooEarly;
    ++done[k];
    place[k % ReadAhead::kDepth] = k;
  }
};

// Over many windows, taking every item or passing over some: each taken
// item's place holds it, untouched while the caller looks, every item is
// done at most once, and the readers stay within the machine's bound.
TEST(ReadAheadTest, TheCallerFindsEachItemInItsPlaceWhateverItPassesOver) {
  constexpr size_t kItems = 3000;
  for (size_t step : {1u, 3u, 70u, 200u}) {
    Numbered n(kItems);
    {
      ReadAhead ahead(kItems, [&](size_t k, size_t r) { n.work(k, r); });
      for (size_t k = 0; k < kItems; k += step) {
        n.callerAt = k;
        ahead.await(k);
        ASSERT_EQ(n.place[k % ReadAhead::kDepth], k) << "step " << step;
        // The readers get on with the next window meanwhile; this place is
        // not theirs yet.
        if (k % 97 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_EQ(n.place[k % ReadAhead::kDepth], k) << "step " << step;
      }
      EXPECT_GE(ahead.readers(), 2u);
      EXPECT_LE(ahead.readers(), ReadAhead::MostReaders());
    }
    EXPECT_EQ(n.tooEarly, 0) << "step " << step;
    for (size_t k = 0; k < kItems; ++k) ASSERT_LE(n.done[k], 1) << k;
  }
}

// A slow reader's item makes the caller wait for it, not for ever.
TEST(ReadAheadTest, WaitsForAnItemThatIsSlowToCome) {
  std::vector<int> values(40, 0);
  ReadAhead ahead(values.size(), [&](size_t k, size_t) {
    if (k == 5 || k == 33) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    values[k] = static_cast<int>(k) + 1;
  });
  for (size_t k = 0; k < values.size(); ++k) {
    ahead.await(k);
    ASSERT_EQ(values[k], static_cast<int>(k) + 1);
  }
}

// Items handed over as a walk meets them, a few at a time and the caller
// taking each as it goes: every one done once, and the readers end once
// they are told no more come.
TEST(ReadAheadTest, ItemsThatComeWhileTheReadersWorkAreEachDoneOnce) {
  constexpr size_t kItems = 2 * ReadAhead::kDepth + 77;
  for (size_t step : {1u, 5u, 300u}) {
    Numbered n(kItems);
    ReadAhead ahead([&](size_t k, size_t r) { n.work(k, r); });
    size_t known = 0, taken = 0;
    while (known < kItems) {
      known = std::min(known + step, kItems);
      ahead.extend(known);
      // Taken no further than a window behind what is known, as a caller
      // whose places are full must.
      for (; taken + ReadAhead::kDepth / 2 < known; ++taken) {
        n.callerAt = taken;
        ahead.await(taken);
        ASSERT_EQ(n.place[taken % ReadAhead::kDepth], taken) << "step " << step;
      }
    }
    ahead.finish();
    for (; taken < kItems; ++taken) {
      n.callerAt = taken;
      ahead.await(taken);
      ASSERT_EQ(n.place[taken % ReadAhead::kDepth], taken) << "step " << step;
    }
    EXPECT_EQ(n.tooEarly, 0) << "step " << step;
    for (size_t k = 0; k < kItems; ++k) ASSERT_EQ(n.done[k], 1) << k << " step " << step;
  }
  // Told of nothing more before it ends, or never told the end.
  ReadAhead unfinished([](size_t, size_t) {});
  unfinished.extend(3);
  unfinished.await(2);
}

TEST(ReadAheadTest, EndsWhenItsCallerStopsEarlyOrHasNothing) {
  std::atomic<size_t> done{0};
  {
    ReadAhead ahead(5000, [&](size_t, size_t) { ++done; });
    ahead.await(0);
    ahead.await(10);
  }
  EXPECT_LE(done, 10 + ReadAhead::kDepth) << "no more than a window past the caller";
  ReadAhead none(0, [](size_t, size_t) { ADD_FAILURE() << "no items"; });
  EXPECT_EQ(none.readers(), 0u);
}

#ifndef _WIN32  // the readers' own tables of open files are Linux's
// A reader opens and closes its files in a table of its own, and keeps none
// of the program's other files open in it: a pipe the program closes ends
// while the readers run.
TEST(ReadAheadTest, AReaderKeepsNoFileOfTheProgramOpen) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  std::atomic<bool> readInWork{false};
  {
    // Readers for items to come wait for more, alive, once these are done.
    ReadAhead ahead([&](size_t, size_t) {
      int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
      char c = 1;
      readInWork = fd >= 0 && ::read(fd, &c, 1) == 1 && c == 0;
      if (fd >= 0) ::close(fd);
    });
    ahead.extend(1);
    ahead.await(0);
    EXPECT_TRUE(readInWork);
    ASSERT_EQ(::close(ends[1]), 0);
    // A reader still starting may hold its table's copy for a moment
    // before it closes the files in it; one that keeps a file open for
    // good never lets the pipe end.
    pollfd end{ends[0], POLLIN, 0};
    EXPECT_EQ(::poll(&end, 1, 5000), 1) << "the pipe is still open for writing somewhere";
    char c;
    EXPECT_EQ(::read(ends[0], &c, 1), 0) << "the pipe is still open for writing somewhere";
    ahead.finish();
  }
  ::close(ends[0]);
}
#endif

class ReadDataFileQuietlyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir();
    ASSERT_EQ(::chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir("/"), 0);
    test::RemoveTree(dir);
  }
  std::string dir;
};

// What the readers leave to the caller, who reads it the usual way with its
// own existence test, messages and errors; and never a wait on a FIFO.
TEST_F(ReadDataFileQuietlyTest, ReadsOrdinaryDataFilesOnlyAndNoMoreThanTheLimit) {
  test::WriteFile("CLASS", std::string(5000, 'c'));
  test::WriteFile("EMPTY", "");
  test::WriteFile("LOCKED", "read only");
  ASSERT_EQ(::chmod("LOCKED", 0444), 0);
#ifndef _WIN32
  ASSERT_EQ(::mkfifo("PIPE", 0666), 0);
#endif
  ASSERT_EQ(::mkdir("FOLDER", 0777), 0);
  struct Case {
    const char* path;
    size_t limit;
    bool read;
    std::string bytes;
  };
  const Case cases[] = {
      {"CLASS", 10000, true, std::string(5000, 'c')},
      {"CLASS", 5000, true, std::string(5000, 'c')},
      {"CLASS", 100, true, std::string(100, 'c')},
      {"EMPTY", 100, true, ""},
      {"MISSING", 100, false, ""},
      {"LOCKED", 100, false, ""},  // read-only by its mode, even for root
      {"FOLDER", 100, false, ""},
#ifndef _WIN32  // Windows finds any case by nature and has no FIFOs nor /proc
      {"class", 10000, false, ""},  // no case-insensitive search
      {"PIPE", 100, false, ""},
      // Claims no size but has bytes; claims no size and its read fails.
      {"/proc/self/comm", 100, true, ""},
      {"/proc/self/mem", 100, false, ""},
#endif
  };
  for (const Case& c : cases) {
    std::string got = "left from before";
    ASSERT_EQ(ReadDataFileQuietly(c.path, got, c.limit), c.read) << c.path;
    if (std::string(c.path) == "/proc/self/comm") {
      EXPECT_TRUE(got.size() > 1 && got.back() == '\n') << got;
    } else if (c.read) {
      EXPECT_EQ(got, c.bytes) << c.path << " limit " << c.limit;
    }
  }
}

}  // namespace
}  // namespace rq
