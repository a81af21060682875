// Both district reports over more classes than their readers run ahead of
// them, with damaged classes on the way: every class counted once, in its
// place, the damaged ones with their messages, as a plain count of the
// files one class after another gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

#include "data/grade_levels.h"
#include "data/name_order.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "platform/threads/read_ahead.h"
#include "reports/district_summary.h"
#include "reports/expanded_report.h"
#include "reports/report_fixtures.h"
#include "reports/report_procedures.h"

namespace rq {
namespace {

constexpr int kClasses = static_cast<int>(ReadAhead::kDepth) + 300;

std::vector<int> September() {
  std::vector<int> k(8, key::Down);
  k.push_back(key::Enter);
  return k;
}

// Class i's own students and codes, so that a class counted twice, out of
// its place or as another shows in the figures.
std::vector<test::Pupil> PupilsOf(int i) {
  const std::string codes = "  AFTDQIRUYZ";
  std::vector<test::Pupil> pupils;
  for (int p = 0; p <= i % 7; ++p) {
    std::string days;
    for (int d = 0; d < 14; ++d)
      days += codes[static_cast<size_t>((i * 7 + p * 3 + d * (i % 5 + 1)) % codes.size())];
    pupils.push_back({"PUPIL" + std::to_string(p), "P", (i + p) % 3 ? "F" : "M",
                      (i + p) % 11 ? "N" : "T", days});
  }
  return pupils;
}

class ManyClassesTest : public test::ScreenTest {
 protected:
  // The district, then damage in the report's own order: two classes short
  // of records (one far past the first window) and a class without its
  // calendar between them.
  void SetUp() override {
    ScreenTest::SetUp();
    const SchoolCalendarTable cal = test::CalendarOfDates(
        {"08/30/93", "08/31/93", "09/01/93", "09/02/93", "09/03/93", "09/06/93", "09/07/93",
         "09/08/93", "09/09/93", "09/10/93", "09/13/93", "10/01/93"});
    // Every third class keeps a school year that starts later, so that a
    // reader meets calendars that change from one of its classes to the next.
    const SchoolCalendarTable later = test::CalendarOfDates(
        {"08/30/93", "09/07/93", "09/08/93", "09/09/93", "09/10/93", "09/13/93", "10/01/93"});
    const char* const grades[] = {"GR1", "GR2", "GKA", "GR7"};
    for (int i = 0; i < kClasses; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "C%03d.%s", i, grades[i % 4]);
      test::WriteTestClass(name, PupilsOf(i), i % 3 ? &cal : &later);
    }
    const std::vector<std::string> listed = FilesInNameOrder("*.g*");
    for (size_t at : {size_t{5}, listed.size() - 40}) {
      test::WriteFile(listed[at], test::ReadFile(listed[at]).substr(0, 49 * StudentRecord::kSize));
      damaged.push_back(listed[at]);
    }
    std::remove(ClassCalendarName(listed[ReadAhead::kDepth + 12]).c_str());
    // Two messages for a class not of 50 records and " Corrupt File -
    // Aborting Process ", one for the missing calendar.
    keys(September());
    keys(std::vector<int>(7, key::Space));
  }

  // The class counted as one reading after another counts it; nothing for
  // a class that is not of 50 records.
  static std::optional<ClassCount> CountedAlone(const std::string& file) {
    ClassRosterTable roster;
    SchoolCalendarTable calendar;
    if (LoadClassFile(file, roster).result != LoadResult::Read) return std::nullopt;
    const bool found = LoadCalendarFile(ClassCalendarName(file), calendar).result == LoadResult::Read;
    return CountClassMonth(roster, found ? MonthRangeOf(calendar, "09") : MonthRange{},
                           FullDayWeight(file));
  }

  // The class named by each progress box the terminal was sent.
  std::vector<std::string> classesInProgressBoxes() const {
    const std::string what = " Calculating Report for ";
    std::vector<std::string> names;
    for (const std::string& s : backend.screensAtFlushes()) {
      size_t at = s.find(what);
      if (at == std::string::npos) continue;
      const size_t from = at + what.size();
      names.push_back(s.substr(from, s.find(' ', from) - from));
    }
    return names;
  }

  std::vector<std::string> damaged;
};

TEST_F(ManyClassesTest, DistrictSummaryCountsEveryClassOnceInItsPlace) {
  DistrictTotalsRecord totals;
  const std::vector<std::string> classes = FilesInNameOrder("*.g*");
  for (const std::string& file : classes)
    if (std::optional<ClassCount> count = CountedAlone(file)) totals += *count;

  DistrictSummary();

  EXPECT_EQ(printer->bytes, test::Printed(DistrictSummaryLines(totals, 9)) + test::kFormFeed);
  EXPECT_EQ(backend.keysLeft(), 0u) << "every message shown";
  EXPECT_TRUE(seenOnScreen("Incomplete File Found!"));
  EXPECT_TRUE(seenOnScreen(" Corrupt File - Aborting Process "));
  EXPECT_TRUE(seenOnScreen("No such file found"));
  // The boxes the terminal saw name classes in the report's order, the
  // first class first.
  std::vector<std::string> boxes = classesInProgressBoxes();
  ASSERT_GE(boxes.size(), 8u);
  EXPECT_EQ(boxes.front(), classes.front());
  std::vector<std::string> inOrder;
  for (const std::string& c : classes)
    if (std::find(boxes.begin(), boxes.end(), c) != boxes.end()) inOrder.push_back(c);
  EXPECT_EQ(boxes, inOrder);
}

TEST_F(ManyClassesTest, ExpandedReportPrintsEveryClassLineOnceInItsPlace) {
  std::vector<std::string> expected;
  for (int g = 1; g <= kGradeLevels; ++g)
    for (const std::string& file : FilesInNameOrder(ClassMask(g)))
      if (std::optional<ClassCount> count = CountedAlone(file))
        expected.push_back(ExpandedClassLine(file, *count));

  ExpandedMonthlyReport({1993, 9, 5});

  std::vector<std::string> printed;
  std::istringstream lines(printer->bytes);
  for (std::string line; std::getline(lines, line);)
    if (line.find(".G") != std::string::npos && line.find(" C") != std::string::npos) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      printed.push_back(line);
    }
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(expected.size(), static_cast<size_t>(kClasses) - damaged.size());
  EXPECT_EQ(backend.keysLeft(), 0u) << "every message shown";
}

}  // namespace
}  // namespace rq
