#include "reports/classes_counted_ahead.h"

#include <algorithm>
#include <numeric>

namespace rq {

namespace {

// The readers are told of new classes at most this many at a time, and
// fewer at the start (1, 2, 4, ...), so that they begin at once: waking
// them for each class would cost more than the walk gains.
constexpr size_t kHandOver = 256;

uint16_t Halves(double days) { return static_cast<uint16_t>(days * 2); }

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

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
  // Sorted while the readers read the last classes.
  const std::vector<uint32_t> order = nameOrder();
  while (drained_ < added_) drainOne();
  for (size_t i = 0; i < order.size(); ++i) {
    const uint32_t k = order[i];
    const Counted& c = kept_[k];
    taken_({i, keptNames_[k], keptTags_[k], c.whole ? &c.figures : nullptr});
  }
}

std::string_view ClassesCountedAhead::nameAt(size_t k) const {
  return k < drained_ ? keptNames_[k] : std::string_view(names_[k % ReadAhead::kDepth]);
}

// NameBefore's order, with each name put in upper case once rather than at
// every comparison: the upper-case names compared byte by byte (unsigned),
// a shorter one first, and names alike but for case by their own bytes. A
// name of up to 16 bytes, as a class's always is, becomes two numbers whose
// order is that of its bytes (the room after a shorter name is zeros, below
// any byte a name holds), so most comparisons are of two numbers.
std::vector<uint32_t> ClassesCountedAhead::nameOrder() const {
  struct Key {
    uint64_t high = 0, low = 0;
    bool shortName = true;
  };
  std::vector<Key> keys(added_);
  for (size_t k = 0; k < added_; ++k) {
    const std::string_view name = nameAt(k);
    Key& key = keys[k];
    key.shortName = name.size() <= 16;
    for (size_t i = 0; i < 16 && i < name.size(); ++i) {
      const uint64_t byte = Upper(static_cast<unsigned char>(name[i]));
      (i < 8 ? key.high : key.low) |= byte << (56 - 8 * (i % 8));
    }
  }
  auto before = [&](uint32_t a, uint32_t b) {
    const Key& x = keys[a];
    const Key& y = keys[b];
    if (x.high != y.high) return x.high < y.high;
    if (x.low != y.low) return x.low < y.low;
    const std::string_view p = nameAt(a), q = nameAt(b);
    if (!x.shortName || !y.shortName) {
      // Alike in their first 16 bytes: the rest decides.
      const size_t n = std::min(p.size(), q.size());
      for (size_t i = 16; i < n; ++i) {
        const unsigned char u = Upper(static_cast<unsigned char>(p[i]));
        const unsigned char v = Upper(static_cast<unsigned char>(q[i]));
        if (u != v) return u < v;
      }
      if (p.size() != q.size()) return p.size() < q.size();
    }
    return p < q;
  };
  std::vector<uint32_t> order(added_);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), before);
  return order;
}

void ClassesCountedAhead::drainOne() {
  ahead_.await(drained_);
  const size_t place = drained_ % ReadAhead::kDepth;
  keptNames_.add(names_[place]);
  keptTags_.push_back(tags_[place]);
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
