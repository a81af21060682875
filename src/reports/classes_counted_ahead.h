// A report's classes read and counted on reader threads as the folder walk
// meets them, so that the walk, the reading and the counting overlap and
// the report's own thread only walks, shows, adds and prints: counting a
// class costs more than eight readers take to read one.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/read_ahead.h"
#include "reports/tally_class_month.h"

namespace rq {

// What is kept of each class the readers counted, for a report that prints
// a line for it: its month's head counts and days, in half days, which hold
// every day value exactly. A class of 50 students has at most 3100 half
// days in a month of 31 entries, so 16 bits hold each figure.
struct ClassFigures {
  uint16_t males = 0, females = 0;
  uint16_t enrolledHalves = 0, absentHalves = 0;
  bool yearEnrolled = false;  // enrollment days in the year to date
  // The month's totals as a count gives them (head counts and days).
  TallyTotals month() const;
};

class ClassesCountedAhead {
 public:
  // Totals: only the district's sums; EachClass: each class's figures too.
  enum class Keep { Totals, EachClass };
  ClassesCountedAhead(std::string monthText, Keep keep);

  // The walk's next class; the readers may begin on it at once.
  void add(std::string_view name);
  // The walk is over.
  void walked();
  size_t size() const { return added_; }

  // Whether the readers counted class k of the walk whole, with its
  // calendar: then the report shows it with ShowCalculating, its figures
  // are figures(k) and its sums are in totals(). Any other class is the
  // report's to count with TallyClassMonth, in its place, so its messages
  // and errors come where they always did. Waits for class k (and those
  // before it) if need be.
  bool countedWhole(size_t k);
  const ClassFigures& figures(size_t k) const { return figures_[k]; }
  // The sums of every class counted whole; once every class was asked for.
  DistrictTotalsRecord totals() const;

 private:
  struct Counted {
    bool whole = false;
    ClassFigures figures;
  };
  // What one reader reads and decodes into, used again for each class (a
  // buffer for each kind of file, so neither is refilled to grow), and its
  // share of the sums.
  struct Scratch {
    std::string classBytes, calendarBytes;
    ClassTables tables;
    ClassCount count;
    DistrictTotalsRecord totals;
  };
  void count(size_t k, size_t reader);
  // Takes the next class's outcome from the readers.
  void drainOne();

  std::string month_;
  Keep keep_;
  size_t added_ = 0, drained_ = 0;
  size_t handOverAt_ = 1;  // the number of classes at which the readers are next told
  // The names of the classes the readers may be at, each in the place of
  // its class.
  std::array<std::string, ReadAhead::kDepth> names_;
  std::array<Counted, ReadAhead::kDepth> counted_;
  std::vector<Scratch> scratch_;
  std::vector<bool> whole_;
  std::vector<ClassFigures> figures_;
  // Last, so that its readers stop before what they fill goes.
  ReadAhead ahead_;
};

}  // namespace rq
