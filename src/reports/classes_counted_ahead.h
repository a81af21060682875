// A report's classes read and counted on reader threads as the folder walk
// meets them, in the folder's own order, so that the walk, the reading and
// the counting overlap: the walk of a large folder costs about as much as
// its reading by every core. The report is handed its classes in name
// order once the walk is over, and only shows, adds and prints.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/threads/read_ahead.h"
#include "reports/packed_names.h"
#include "reports/calendar_months.h"
#include "reports/name_keys.h"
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

// A class as the report's thread is handed it, in order.
struct CountedClass {
  size_t place = 0;            // in the report's order, from 0
  std::string_view name;       // valid while the ClassesCountedAhead is
  uint8_t group = 0;           // as given to add()
  // The class's figures when the readers counted it whole, with its
  // calendar: its sums are then in totals(). Null for any other class,
  // which is the report's to count with TallyClassMonth, in its place, so
  // its messages and errors come where they always did.
  const ClassFigures* figures = nullptr;
  // For a class counted whole, the line the report's LineOf made for it;
  // empty without one.
  std::string_view line;
};

class ClassesCountedAhead {
 public:
  // Made on a reader's thread for each class counted whole, so that the
  // report's thread only copies it out: the printed line of a report that
  // prints one for each class. It must touch nothing but its arguments.
  using LineOf =
      std::function<void(std::string& line, std::string_view name, const ClassFigures& figures)>;
  explicit ClassesCountedAhead(std::string monthText, LineOf lineOf = nullptr);

  // The walk's next class; the readers may begin on it at once. The
  // classes come back by group, then in name order (as NameBefore has
  // it): the expanded report puts each grade level in a group of its own.
  void add(std::string_view name, uint8_t group = 0);
  // The walk is over: waits for the readers and puts the classes in order.
  void walked();
  size_t size() const { return added_; }
  // The class in place i of the order; once walked() has returned.
  CountedClass at(size_t i) const;

  // The sums of every class counted whole; once walked() has returned.
  DistrictTotalsRecord totals() const;

 private:
  struct Counted {
    bool whole = false;
    ClassFigures figures;
    NameKey key;
  };
  // What one reader reads into, used again for each class (a buffer for
  // each kind of file, so neither is refilled to grow), the calendars it
  // has met, and its share of the sums; on cache lines of its own, since
  // every reader writes to its own at every class.
  struct alignas(64) Scratch {
    std::string classBytes, calendarName, calendarBytes;
    CalendarMonths calendars;
    ClassCount count;
    DistrictTotalsRecord totals;
  };
  void count(size_t k, size_t reader);
  // Takes the next class's outcome from the readers and keeps it.
  void drainOne();
  // A class's name, wherever it is held now.
  std::string_view nameAt(size_t k) const;

  std::string month_;
  LineOf lineOf_;
  size_t added_ = 0, drained_ = 0;
  size_t handOverAt_ = 1;  // the number of classes at which the readers are next told
  // The names of the classes the readers may be at, each in the place of
  // its class, with their groups, and the lines made for them.
  std::array<std::string, ReadAhead::kDepth> names_;
  std::array<uint8_t, ReadAhead::kDepth> groups_{};
  std::array<std::string, ReadAhead::kDepth> lines_;
  std::array<Counted, ReadAhead::kDepth> counted_;
  // Every class the readers are done with, in the walk's order.
  PackedNames keptNames_, keptLines_;
  std::vector<Counted> kept_;
  // The walk's places of the classes, in order.
  std::vector<uint32_t> order_;
  std::vector<Scratch> scratch_;
  // Last, so that its readers stop before what they fill goes.
  ReadAhead ahead_;
};

}  // namespace rq
