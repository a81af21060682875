#include "reports/classes_counted_ahead.h"

#include <algorithm>

namespace rq {

namespace {

// The readers are told of new classes at most this many at a time, and
// fewer at the start (1, 2, 4, ...), so that they begin at once: waking
// them for each class would cost more than the walk gains.
constexpr size_t kHandOver = 256;

uint16_t Halves(double days) { return static_cast<uint16_t>(days * 2); }

}  // namespace

TallyTotals ClassFigures::month() const {
  TallyTotals t;
  t.males = males;
  t.females = females;
  t.enrolled = enrolledHalves / 2.0;
  t.absent = absentHalves / 2.0;
  return t;
}

ClassesCountedAhead::ClassesCountedAhead(std::string monthText, Taken taken)
    : month_(std::move(monthText)),
      taken_(std::move(taken)),
      scratch_(ReadAhead::MostReaders()),
      ahead_([this](size_t k, size_t reader) { count(k, reader); }) {}

// On a reader's thread: anything short of a whole class with a whole
// calendar is left to the report's thread. The class is counted where its
// bytes lie, and a calendar like the last one this reader met is not
// decoded again: the files' reading is most of a class's cost here.
void ClassesCountedAhead::count(size_t k, size_t reader) {
  Scratch& s = scratch_[reader];
  Counted& c = counted_[k % ReadAhead::kDepth];
  c.whole = false;
  const std::string& file = names_[k % ReadAhead::kDepth];
  if (!ReadDataFileQuietly(file, s.classBytes, kClassFileReadBytes) || !IsWholeClassFile(s.classBytes))
    return;
  ClassCalendarNameInto(file, s.calendarName);
  if (!ReadDataFileQuietly(s.calendarName, s.calendarBytes, kCalendarFileBytes)) return;
  const std::optional<MonthRange> range = s.calendars.rangeOf(s.calendarBytes, month_);
  if (!range) return;
  CountClassBytes(s.classBytes, *range, FullDayWeight(file), s.count);
  s.totals += s.count;
  const TallyTotals& m = s.count.month;
  c.figures = {static_cast<uint16_t>(m.males), static_cast<uint16_t>(m.females),
               Halves(m.enrolled), Halves(m.absent), s.count.year.enrolled > 0};
  c.whole = true;
}

void ClassesCountedAhead::add(std::string_view name, int tag) {
  const size_t k = added_;
  // The class's place is free once the class a window before it is taken.
  if (k >= ReadAhead::kDepth && drained_ <= k - ReadAhead::kDepth) {
    ahead_.extend(k);
    while (drained_ <= k - ReadAhead::kDepth) drainOne();
  }
  names_[k % ReadAhead::kDepth].assign(name);
  tags_[k % ReadAhead::kDepth] = tag;
  ++added_;
  if (added_ == handOverAt_) {
    ahead_.extend(added_);
    handOverAt_ += std::min(added_, kHandOver);
  }
  // What the readers have done meanwhile makes room without waiting.
  while (drained_ + kHandOver < added_ && ahead_.ready(drained_)) drainOne();
}

void ClassesCountedAhead::walked() {
  ahead_.extend(added_);
  ahead_.finish();
  while (drained_ < added_) drainOne();
}

void ClassesCountedAhead::drainOne() {
  ahead_.await(drained_);
  const size_t place = drained_ % ReadAhead::kDepth;
  const Counted& c = counted_[place];
  // Counted before the hand-over, so that a hook that stops the run (a
  // run-time error) leaves no class taken twice.
  ++drained_;
  taken_({drained_ - 1, names_[place], tags_[place], c.whole ? &c.figures : nullptr});
}

DistrictTotalsRecord ClassesCountedAhead::totals() const {
  DistrictTotalsRecord t;
  for (const Scratch& s : scratch_) {
    t.month += s.totals.month;
    t.year += s.totals.year;
  }
  return t;
}

}  // namespace rq
