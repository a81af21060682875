// The manual's worked examples of counting by hand, read from the manual
// itself and counted by the program: a figure that differs is a fault in
// one or the other.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "export/student_year.h"
#include "reports/class_count.h"
#include "reports/report_fixtures.h"

namespace rq {
namespace {

// Holds the manual's examples to the program's own counting. ManualExamples picks the heading,
// student and class lines out of the manual's text, and each test turns the day codes into a
// roster and counts it. The first test compares every student figure and class total, the second
// the names of the chronic students. Both read the file afresh, so neither depends on the other
// having run.
struct ExampleLine {
  std::string last, first, codes;
  double enrolled, absent;
  int tardies;
  double attended, percent;
};

struct Example {
  std::string classFile;
  std::vector<ExampleLine> students;
  ExampleLine total;
};

// One pass in file order: a heading opens an example, and student and class lines go to the latest
// one, or are passed over before the first heading. A file that cannot be opened gives an empty
// list, which the tests' first assertions catch.
std::vector<Example> ManualExamples() {
  std::ifstream in(std::string(RQ_SOURCE_DIR) + "/docs/RQ_104A.DOC");
  std::string line;
  std::vector<Example> out;
  const std::regex heading(R"(^   [A-Za-z ]+, ([A-Z]+\.[A-Z0-9]{3}):$)");
  const std::regex student(
      R"(^   ([A-Z]+), ([A-Z]+) +([.A-Z]{5}) +([0-9.]+) +([0-9.]+) +([0-9]+) +([0-9.]+) +([0-9.]+)$)");
  const std::regex total(R"(^   class +([0-9.]+) +([0-9.]+) +([0-9]+) +([0-9.]+) +([0-9.]+)$)");
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, heading)) {
      // The matches point into line, which the next getline overwrites; storing them as strings
      // makes the copies that outlive it.
      out.push_back({m[1], {}, {}});
    } else if (!out.empty() && std::regex_match(line, m, student)) {
      out.back().students.push_back({m[1], m[2], m[3], std::stod(m[4]), std::stod(m[5]),
                                     std::stoi(m[6]), std::stod(m[7]), std::stod(m[8])});
    } else if (!out.empty() && std::regex_match(line, m, total)) {
      out.back().total = {"", "", "", std::stod(m[1]), std::stod(m[2]), std::stoi(m[3]),
                          std::stod(m[4]), std::stod(m[5])};
    }
  }
  return out;
}

// The manual prints percentages to one decimal, so both sides are compared as text: 93.333 and
// 93.3 both give "93.3".
std::string OneDecimal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

TEST(ManualExamples, EveryFigureIsTheProgramsOwnCount) {
  std::vector<Example> examples = ManualExamples();
  ASSERT_EQ(examples.size(), 2u) << "the manual's two worked examples were not found";
  bool sawKindergarten = false;
  for (const Example& e : examples) {
    SCOPED_TRACE(e.classFile);
    ASSERT_FALSE(e.students.empty());
    std::vector<test::Pupil> pupils;
    for (const ExampleLine& s : e.students) {
      std::string codes = s.codes;
      // The manual shows a day without a code as a dot, the roster as a space: ".A.T." becomes " A
      // T ".
      for (char& c : codes) c = c == '.' ? ' ' : c;
      pupils.push_back({s.last, s.first, "M", "N", codes});
    }
    ClassRosterTable roster = test::RosterOf(pupils);
    // Entries 1 to 5, one for each of the five codes the student pattern demands.
    const MonthRange week{1, 5};
    std::vector<StudentYear> counted = CountStudentYears(e.classFile, roster, week);
    // Must stop the test here, since the loop below uses one index for both lists.
    ASSERT_EQ(counted.size(), e.students.size());
    for (size_t i = 0; i < counted.size(); ++i) {
      const ExampleLine& s = e.students[i];
      SCOPED_TRACE(s.last);
      EXPECT_EQ(counted[i].enrolled, s.enrolled);
      EXPECT_EQ(counted[i].absent, s.absent);
      EXPECT_EQ(counted[i].tardies, s.tardies);
      EXPECT_EQ(counted[i].enrolled - counted[i].absent, s.attended);
      EXPECT_EQ(OneDecimal(counted[i].percentPresent()), OneDecimal(s.percent));
    }
    // The class line is what the reports add up for the month.
    ClassCount c = CountClassMonth(roster, week, FullDayWeight(e.classFile));
    EXPECT_EQ(c.month.enrolled, e.total.enrolled);
    EXPECT_EQ(c.month.absent, e.total.absent);
    EXPECT_EQ(c.month.tardies, e.total.tardies);
    EXPECT_EQ(c.month.enrolled - c.month.absent, e.total.attended);
    // Worked out from the class sums, not as a mean of the students' percentages: 20 enrolled and
    // 3 absent give 85.0.
    EXPECT_EQ(OneDecimal((c.month.enrolled - c.month.absent) * 100 / c.month.enrolled),
              OneDecimal(e.total.percent));
    sawKindergarten = sawKindergarten || FullDayWeight(e.classFile) == 0.5;
  }
  EXPECT_TRUE(sawKindergarten) << "one example is a kindergarten class";
}

// The chronic marks the manual's text names for the first grade example.
TEST(ManualExamples, ChronicStudentsAreThoseTheManualNames) {
  std::vector<Example> examples = ManualExamples();
  ASSERT_FALSE(examples.empty());
  // Takes the first heading in the manual, so the names expected below depend on the order of its
  // examples.
  const Example& e = examples.front();
  std::vector<test::Pupil> pupils;
  for (const ExampleLine& s : e.students) {
    std::string codes = s.codes;
    for (char& c : codes) c = c == '.' ? ' ' : c;
    pupils.push_back({s.last, s.first, "M", "N", codes});
  }
  std::vector<StudentYear> counted =
      CountStudentYears(e.classFile, test::RosterOf(pupils), MonthRange{1, 5});
  std::vector<std::string> chronic;
  // Names are taken by position, so the counts must come back in roster order.
  for (size_t i = 0; i < counted.size(); ++i)
    if (counted[i].chronic()) chronic.push_back(e.students[i].last);
  EXPECT_EQ(chronic, (std::vector<std::string>{"BAKER", "COLE", "DIAZ"}));
}

}  // namespace
}  // namespace rq
