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

ClassesCountedAhead::ClassesCountedAhead(std::string monthText, LineOf lineOf)
    : month_(std::move(monthText)),
      lineOf_(std::move(lineOf)),
      scratch_(ReadAhead::MostReaders()),
      ahead_([this](size_t k, size_t reader) { count(k, reader); }) {}

// On a reader's thread: anything short of a whole class with a whole
// calendar is left to the report's thread. The class is counted where its
// bytes lie, and a calendar like the last one this reader met is not
// decoded again: the files' reading is most of a class's cost here. The
// class's key for the order is made here too, off the report's thread.
void ClassesCountedAhead::count(size_t k, size_t reader) {
  Scratch& s = scratch_[reader];
  const size_t slot = k % ReadAhead::kDepth;
  Counted& c = counted_[slot];
  const std::string& file = names_[slot];
  c.whole = false;
  c.key = MakeNameKey(file, groups_[slot]);
  lines_[slot].clear();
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
  if (lineOf_) lineOf_(lines_[slot], file, c.figures);
}

void ClassesCountedAhead::add(std::string_view name, uint8_t group) {
  const size_t k = added_;
  // The class's place is free once the class a window before it is taken.
  if (k >= ReadAhead::kDepth && drained_ <= k - ReadAhead::kDepth) {
    ahead_.extend(k);
    while (drained_ <= k - ReadAhead::kDepth) drainOne();
  }
  names_[k % ReadAhead::kDepth].assign(name);
  groups_[k % ReadAhead::kDepth] = group;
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
  // Put in order while the readers read the last classes: the keys of
  // those still under way are made here.
  std::vector<NameKey> keys(added_);
  const size_t drained = drained_;
  for (size_t k = 0; k < drained; ++k) keys[k] = kept_[k].key;
  for (size_t k = drained; k < added_; ++k)
    keys[k] = MakeNameKey(names_[k % ReadAhead::kDepth], groups_[k % ReadAhead::kDepth]);
  order_ = OrderByKeys(keys, [this](uint32_t k) { return nameAt(k); });
  while (drained_ < added_) drainOne();
}

std::string_view ClassesCountedAhead::nameAt(size_t k) const {
  return k < drained_ ? keptNames_[k] : std::string_view(names_[k % ReadAhead::kDepth]);
}

CountedClass ClassesCountedAhead::at(size_t i) const {
  const uint32_t k = order_[i];
  const Counted& c = kept_[k];
  return {i, keptNames_[k], c.key.group, c.whole ? &c.figures : nullptr, keptLines_[k]};
}

void ClassesCountedAhead::drainOne() {
  ahead_.await(drained_);
  const size_t place = drained_ % ReadAhead::kDepth;
  keptNames_.add(names_[place]);
  keptLines_.add(lines_[place]);
  kept_.push_back(counted_[place]);
  ++drained_;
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
