// The cost of the reports' spill buffer: 40000 records of 70 bytes (a class's
// printed line) written and read back, in one list and spread over thirteen
// (the grades), at the default bound and all in memory, beside keeping the
// same lines in a vector and beside the floor: the same bytes written to a
// scratch file and read back 256 KB at a time. Prints the best of several
// runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/scratch_file.h"
#include "reports/spill_buffer.h"

namespace {

constexpr size_t kRecords = 40000;
constexpr size_t kRecordBytes = 70;
constexpr int kRuns = 30;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// Writes and reads back the records; returns the microseconds, and whether
// they went to the scratch file and came back whole.
double SpillBufferRun(size_t lists, size_t bound, const std::vector<std::string>& records,
                bool& spilled, bool& right) {
  const auto start = Clock::now();
  size_t bytes = 0;
  {
    rq::SpillBuffer spool(lists, bound);
    for (size_t i = 0; i < records.size(); ++i) spool.add(i % lists, records[i]);
    spilled = spool.spilled();
    for (size_t list = 0; list < lists; ++list) {
      rq::SpillBuffer::Reader reader = spool.read(list);
      std::string_view record;
      while (reader.next(record)) bytes += record.size();
    }
  }
  const double us = Microseconds(Clock::now() - start);
  right = bytes == records.size() * kRecordBytes;
  return us;
}

double VectorRun(const std::vector<std::string>& records) {
  const auto start = Clock::now();
  size_t bytes = 0;
  {
    std::vector<std::string> kept;
    for (const std::string& r : records) kept.push_back(r);
    for (const std::string& r : kept) bytes += r.size();
  }
  const double us = Microseconds(Clock::now() - start);
  if (bytes != records.size() * kRecordBytes) std::printf("vector run lost bytes\n");
  return us;
}

// The bytes alone through a scratch file, in pieces of the spool's bound:
// what the kernel's copies and the file cost, with no records to keep.
double FloorRun(const std::vector<std::string>& records) {
  constexpr size_t kPiece = 256 * 1024;
  std::string piece;
  const auto start = Clock::now();
  {
    rq::UniqueFd file = rq::OpenScratchFile(rq::ScratchFileName());
    if (!file.valid()) return -1;
    uint64_t end = 0;
    for (size_t i = 0; i <= records.size(); ++i) {
      if (i == records.size() || piece.size() + records[i].size() + 1 > kPiece) {
        const std::string_view pieces[] = {piece};
        if (rq::WriteScratch(file.get(), end, pieces) != 0) return -1;
        end += piece.size();
        piece.clear();
      }
      if (i < records.size()) (piece += static_cast<char>(records[i].size())) += records[i];
    }
    piece.resize(kPiece);
    for (uint64_t at = 0; at < end; at += kPiece) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(kPiece, end - at));
      if (rq::ReadScratch(file.get(), at, piece.data(), n) != 0) return -1;
    }
  }
  return Microseconds(Clock::now() - start);
}

}  // namespace

int main() {
  std::vector<std::string> records;
  for (size_t i = 0; i < kRecords; ++i) {
    std::string r(kRecordBytes, ' ');
    std::snprintf(r.data(), r.size(), "CLASS%06zu  grade %2zu  %8zu %8zu %8zu", i, i % 13, i * 7,
                  i * 3, i);
    records.push_back(r);
  }
  std::printf("spool: %zu records of %zu bytes written and read back, best of %d runs\n",
              kRecords, kRecordBytes, kRuns);
  struct Case {
    const char* what;
    size_t lists, bound;
  } cases[] = {{"1 list, default bound", 1, 256 * 1024},
               {"13 lists, default bound", 13, 256 * 1024},
               {"13 lists, all in memory", 13, size_t(1) << 30}};
  for (const Case& c : cases) {
    double best = 1e30;
    bool spilled = false, right = true;
    for (int run = 0; run < kRuns; ++run) {
      bool ok = false;
      best = std::min(best, SpillBufferRun(c.lists, c.bound, records, spilled, ok));
      right = right && ok;
    }
    std::printf("%-26s %8.0f us%s%s\n", c.what, best, spilled ? "  (scratch file)" : "",
                right ? "" : "  RECORDS LOST");
  }
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) best = std::min(best, VectorRun(records));
  std::printf("%-26s %8.0f us\n", "a vector of strings", best);
  best = 1e30;
  for (int run = 0; run < kRuns; ++run) best = std::min(best, FloorRun(records));
  if (best < 0)
    std::printf("%-26s (no scratch file here)\n", "the bytes alone, a file");
  else
    std::printf("%-26s %8.0f us\n", "the bytes alone, a file", best);
}
