#include "reports/spill_buffer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_operation_seam.h"
#include "platform/program/run_time_error.h"
#include "support/file_writers.h"
#include "support/test_support.h"

namespace rq {
namespace {

// The temporary folder the spool's scratch file goes to, pointed at a
// folder of the test's own (or a missing one) for as long as it lives.
class TemporaryFolderAs {
 public:
  explicit TemporaryFolderAs(const std::string& folder) {
    for (const char* name : kNames) {
      const char* was = std::getenv(name);
      saved_.push_back(was ? std::optional<std::string>(was) : std::nullopt);
      ::setenv(name, folder.c_str(), 1);
    }
  }
  ~TemporaryFolderAs() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kNames[i]);
    }
  }

 private:
#ifdef _WIN32
  static constexpr const char* kNames[] = {"TMP", "TEMP"};
#else
  static constexpr const char* kNames[] = {"TMPDIR"};
#endif
  std::vector<std::optional<std::string>> saved_;
};

// Records of many lengths (empty ones, ones of 127 and 128 bytes where the
// length takes a second byte, some far longer than a small bound), each of
// bytes of its own, spread over the lists in an uneven order.
std::vector<std::vector<std::string>> SomeRecords(size_t lists, size_t count) {
  static const size_t kLengths[] = {0, 1, 70, 127, 128, 3, 0, 300, 5000, 69, 16384, 2};
  std::vector<std::vector<std::string>> records(lists);
  for (size_t i = 0; i < count; ++i) {
    std::string r(kLengths[i % std::size(kLengths)], '\0');
    for (size_t k = 0; k < r.size(); ++k) r[k] = static_cast<char>((i * 31 + k * 7) & 0xff);
    records[(i * i + i / 3) % lists].push_back(std::move(r));
  }
  return records;
}

// Adds the records list by list in turn, one record at a time.
void AddInterleaved(SpillBuffer& spool, const std::vector<std::vector<std::string>>& records) {
  std::vector<size_t> next(records.size());
  for (bool more = true; more;) {
    more = false;
    for (size_t list = 0; list < records.size(); ++list) {
      if (next[list] == records[list].size()) continue;
      spool.add(list, records[list][next[list]++]);
      more = true;
    }
  }
}

// Reads every list back with all readers open at once, a record of each in
// turn, and checks each list is what was added.
void ExpectReadBack(SpillBuffer& spool, const std::vector<std::vector<std::string>>& records) {
  std::vector<SpillBuffer::Reader> readers;
  for (size_t list = 0; list < records.size(); ++list) readers.push_back(spool.read(list));
  std::vector<std::vector<std::string>> got(records.size());
  for (bool more = true; more;) {
    more = false;
    for (size_t list = 0; list < readers.size(); ++list) {
      std::string_view record;
      if (got[list].size() > records[list].size() || !readers[list].next(record)) continue;
      got[list].emplace_back(record);
      more = true;
    }
  }
  for (size_t list = 0; list < records.size(); ++list) {
    ASSERT_EQ(got[list].size(), records[list].size()) << "list " << list;
    for (size_t i = 0; i < got[list].size(); ++i)
      ASSERT_EQ(got[list][i], records[list][i]) << "list " << list << ", record " << i;
  }
}

class SpillBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = test::MakeTempDir(); }
  void TearDown() override {
    SetFileOperationSeam(nullptr);
    test::RemoveTree(folder);
  }
  bool FolderEmpty() const { return std::filesystem::is_empty(folder); }

  std::string folder;
};

TEST_F(SpillBufferTest, RecordsComeBackInOrderWhateverTheBound) {
  const TemporaryFolderAs tmp(folder);
  struct Case {
    size_t lists, count, bound;
    bool spills;
  } cases[] = {
      {1, 500, 0, true},          // every record goes out as it comes
      {3, 2000, 1000, true},      // most records on disk, many longer than the bound
      {5, 3000, 64 * 1024, true}, // chunks of many records, edges anywhere
      {4, 40, 1 << 20, false},    // all in memory
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lists << " lists, bound " << c.bound);
    const auto records = SomeRecords(c.lists, c.count);
    {
      SpillBuffer spool(c.lists, c.bound);
      AddInterleaved(spool, records);
      EXPECT_EQ(spool.spilled(), c.spills);
      ExpectReadBack(spool, records);
    }
    EXPECT_TRUE(FolderEmpty());
  }
}

TEST_F(SpillBufferTest, AListWithNoRecordsAndAListNotReadAreFine) {
  const TemporaryFolderAs tmp(folder);
  SpillBuffer spool(3, 16);
  for (int i = 0; i < 100; ++i) spool.add(2, std::string(10, 'a' + i % 26));
  std::string_view record;
  SpillBuffer::Reader empty = spool.read(0);
  EXPECT_FALSE(empty.next(record));
  EXPECT_FALSE(empty.next(record));
  EXPECT_TRUE(spool.spilled());
}

#ifndef _WIN32
// The scratch file has no name from the start: a crash leaves nothing.
TEST_F(SpillBufferTest, TheScratchFileIsNeverInTheFolder) {
  const TemporaryFolderAs tmp(folder);
  SpillBuffer spool(2, 100);
  const auto records = SomeRecords(2, 200);
  AddInterleaved(spool, records);
  ASSERT_TRUE(spool.spilled());
  EXPECT_TRUE(FolderEmpty());
  ExpectReadBack(spool, records);
}

// The descriptors of this process open on a file in folder that has no
// name there any more.
std::vector<int> UnnamedFilesIn(const std::string& folder) {
  std::vector<int> fds;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(e.path(), error).string();
    if (!error && target.rfind(folder + "/", 0) == 0 && target.find("(deleted)") != std::string::npos)
      fds.push_back(std::stoi(e.path().filename().string()));
  }
  return fds;
}

// A scratch file that comes back shorter than it was written stops the
// program with a read error, never with a list cut short.
TEST_F(SpillBufferTest, AScratchFileCutShortIsAReadError) {
  const TemporaryFolderAs tmp(folder);
  SpillBuffer spool(1, 100);
  for (int i = 0; i < 100; ++i) spool.add(0, std::string(50, 'r'));
  ASSERT_TRUE(spool.spilled());
  const std::vector<int> fds = UnnamedFilesIn(folder);
  ASSERT_EQ(fds.size(), 1u);
  ASSERT_EQ(::ftruncate(fds[0], 10), 0);
  SpillBuffer::Reader reader = spool.read(0);
  std::string_view record;
  try {
    while (reader.next(record)) {
    }
    FAIL() << "the list ended without an error";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, dos_error::ReadError) << stop.what();
    EXPECT_NE(std::string(stop.what()).find("rq-spool"), std::string::npos) << stop.what();
  }
}
#endif

// Where the scratch file cannot be made, the spool keeps it all in memory.
TEST_F(SpillBufferTest, WithoutAScratchFileEveryRecordStaysInMemory) {
  std::vector<std::string> places = {folder + "/missing"};
#ifndef _WIN32
  const std::string readOnly = folder + "/read-only";
  ASSERT_EQ(::mkdir(readOnly.c_str(), 0555), 0);
  if (::geteuid() != 0) places.push_back(readOnly);  // root writes there all the same
#endif
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    const TemporaryFolderAs tmp(place);
    const auto records = SomeRecords(3, 1000);
    SpillBuffer spool(3, 500);
    AddInterleaved(spool, records);
    EXPECT_FALSE(spool.spilled());
    ExpectReadBack(spool, records);
  }
}

// A failed write (a full disk) leaves its chunk in memory, and every record
// after it: chunks already written stay good.
TEST_F(SpillBufferTest, AFailedWriteKeepsItsChunkAndTheRestInMemory) {
  const TemporaryFolderAs tmp(folder);
  for (int failAt : {1, 3, 8}) {
    SCOPED_TRACE(::testing::Message() << "write " << failAt << " fails");
    int writes = 0;
    SetFileOperationSeam([&](FileOperation op, const std::string& path) {
      if (op != FileOperation::Write || path.find("rq-spool") == std::string::npos) return 0;
      return ++writes >= failAt ? ENOSPC : 0;
    });
    const auto records = SomeRecords(3, 1500);
    SpillBuffer spool(3, 2000);
    AddInterleaved(spool, records);
    EXPECT_EQ(writes, failAt);  // nothing is tried again once a write failed
    EXPECT_EQ(spool.spilled(), failAt > 1);
    ExpectReadBack(spool, records);
  }
}

TEST_F(SpillBufferTest, AScratchFileRefusedAtItsOpenKeepsEveryRecord) {
  const TemporaryFolderAs tmp(folder);
  test::FailingWrites failing(FileOperation::Open, "rq-spool");
  const auto records = SomeRecords(2, 800);
  SpillBuffer spool(2, 100);
  AddInterleaved(spool, records);
  EXPECT_EQ(failing.calls(), 1);
  EXPECT_FALSE(spool.spilled());
  ExpectReadBack(spool, records);
}

}  // namespace
}  // namespace rq
