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

// A class as the report's thread is handed it, in name order.
struct CountedClass {
  size_t place = 0;            // in name order, from 0
  std::string_view name;       // valid during the call only
  int tag = 0;                 // as given to add()
  // The class's figures when the readers counted it whole, with its
  // calendar: its sums are then in totals(). Null for any other class,
  // which is the report's to count with TallyClassMonth, in its place, so
  // its messages and errors come where they always did.
  const ClassFigures* figures = nullptr;
};

class ClassesCountedAhead {
 public:
  // Called on the report's thread for each class, in name order (as
  // NameBefore has it), from walked(). What the report must keep of a class
  // it keeps there; here only each class's name, tag and figures are held
  // until then.
  using Taken = std::function<void(const CountedClass&)>;
  ClassesCountedAhead(std::string monthText, Taken taken);

  // The walk's next class; the readers may begin on it at once. The tag is
  // the caller's own mark for it, handed back with it (the expanded report
  // keeps its grade level there rather than find it again).
  void add(std::string_view name, int tag = 0);
  // The walk is over: puts the classes in name order while the readers
  // finish, waits for them and hands over every class.
  void walked();
  size_t size() const { return added_; }

  // The sums of every class counted whole; once walked() has returned.
  DistrictTotalsRecord totals() const;

 private:
  struct Counted {
    bool whole = false;
    ClassFigures figures;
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
  // The places in the walk of every class, in name order.
  std::vector<uint32_t> nameOrder() const;
  // A class's name, wherever it is held now.
  std::string_view nameAt(size_t k) const;

  std::string month_;
  Taken taken_;
  size_t added_ = 0, drained_ = 0;
  size_t handOverAt_ = 1;  // the number of classes at which the readers are next told
  // The names of the classes the readers may be at, each in the place of
  // its class.
  std::array<std::string, ReadAhead::kDepth> names_;
  std::array<int, ReadAhead::kDepth> tags_{};
  std::array<Counted, ReadAhead::kDepth> counted_;
  // Every class the readers are done with, in the walk's order.
  PackedNames keptNames_;
  std::vector<int> keptTags_;
  std::vector<Counted> kept_;
  std::vector<Scratch> scratch_;
  // Last, so that its readers stop before what they fill goes.
  ReadAhead ahead_;
};

}  // namespace rq
