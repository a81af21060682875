#include "reports/classes_counted_ahead.h"

namespace rq {

namespace {

size_t ClassesIn(std::span<const NameList> lists) {
  size_t n = 0;
  for (const NameList& list : lists) n += list.size();
  return n;
}

}  // namespace

ClassesCountedAhead::ClassesCountedAhead(std::span<const NameList> classLists,
                                         std::string monthText)
    : lists_(classLists),
      classes_(ClassesIn(classLists)),
      month_(std::move(monthText)),
      scratch_(ReadAhead::MostReaders()),
      ahead_(classes_, [this](size_t i, size_t reader) { count(i, reader); }) {}

std::string ClassesCountedAhead::name(size_t i) const {
  for (const NameList& list : lists_) {
    if (i < list.size()) return std::string(list[i]);
    i -= list.size();
  }
  return {};
}

// On a reader's thread: anything short of a whole class with a whole
// calendar is left to the report's thread.
void ClassesCountedAhead::count(size_t i, size_t reader) {
  Scratch& s = scratch_[reader];
  Counted& c = counted_[i % ReadAhead::kDepth];
  c.whole = false;
  const std::string file = name(i);
  if (!ReadDataFileQuietly(file, s.classBytes, kClassFileReadBytes) ||
      DecodeClassBytes(s.classBytes, s.tables.roster).result != LoadResult::Read)
    return;
  if (!ReadDataFileQuietly(ClassCalendarName(file), s.calendarBytes, kCalendarFileBytes) ||
      DecodeCalendar(s.calendarBytes, s.tables.calendar).result != LoadResult::Read)
    return;
  CountClassMonth(s.tables.roster, MonthRangeOf(s.tables.calendar, month_), FullDayWeight(file),
                  c.count);
  c.whole = true;
}

const ClassCount* ClassesCountedAhead::tally(size_t i, ClassTables& tables) {
  ahead_.await(i);
  const Counted& c = counted_[i % ReadAhead::kDepth];
  const std::string file = name(i);
  if (c.whole) {
    ShowCalculating(file);
    return &c.count;
  }
  readHere_ = TallyClassMonth(file, month_, tables);
  return readHere_ ? &*readHere_ : nullptr;
}

}  // namespace rq
