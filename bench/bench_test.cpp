// The benchmark's own parts that decide what it measures: the district it
// times is left as it was, and a run that meets a question it did not plan
// for says so rather than stop the benchmark.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "bench_root.h"
#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "mass_update_time.h"
#include "platform/files/folders.h"
#include "synthetic_district.h"

namespace rq::bench {
namespace {

namespace fs = std::filesystem;

// Every file under a folder, by its path there, with its bytes.
std::map<std::string, std::string> Survey(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class BenchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("rq-bench-test-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(district());
    LaySyntheticDistrict(district(), 6);
    // A journal from the district's own past, which the runs must not touch.
    std::ofstream(district() + "/.rq-journal.csv", std::ios::binary)
        << "when,who,procedure,file,field,before,after\r\nsome earlier change\r\n";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string district() const { return (root_ / "district").string(); }
  std::string work() const { return (root_ / "work").string(); }
  fs::path root_;
};

TEST_F(BenchFolder, TheMassUpdateAndItsFloorsLeaveTheDistrictAsTheyFoundIt) {
  const auto before = Survey(district());
  const std::string here = WorkingDirectory();
  const MassUpdateFigures f = MeasureMassUpdate(district(), work(), true);
  EXPECT_TRUE(f.ok) << f.why;
  EXPECT_GE(f.updateDays, 0);
  EXPECT_GT(f.floorCount, 0u);
  EXPECT_EQ(Survey(district()), before);
  EXPECT_EQ(WorkingDirectory(), here);
}

TEST_F(BenchFolder, AMessageTheRunDidNotPlanForIsNamedAndTheRunEnds) {
  // One class's calendar of another year: its dates are not found, and the
  // two messages that say so take keys meant for the classes after it.
  const std::string first = FindFiles("*.g*", district()).front();
  ASSERT_EQ(SaveCalendarFile(district() + "/" + ClassCalendarName(first),
                             WeekdaysFrom(DayNumberOfDate(2030, 8, 26))),
            0);
  const MassUpdateFigures f = MeasureMassUpdate(district(), work(), false);
  EXPECT_FALSE(f.ok);
  EXPECT_NE(std::string(f.why).find("Dates not found in class calendar!"), std::string::npos) << f.why;
}

TEST_F(BenchFolder, ASecondBenchmarkInTheSameFolderIsKeptOut) {
  const int held = HoldBenchFolder(root_.string(), false);
  ASSERT_GE(held, 0);
  EXPECT_LT(HoldBenchFolder(root_.string(), false), 0);
  ::close(held);
  const int again = HoldBenchFolder(root_.string(), false);
  EXPECT_GE(again, 0);
  ::close(again);
}

}  // namespace
}  // namespace rq::bench
