// The sums the reports add up, the same fields for a month and for the
// year to date: a class's own, a group's of grade levels, the district's.
#pragma once
#include <cstdint>

namespace rq {

struct TransferCounts {
  int64_t inWithin = 0, outWithin = 0, inOutside = 0, outOutside = 0;
  TransferCounts& operator+=(const TransferCounts& o);
  bool operator==(const TransferCounts&) const = default;
};

// Head counts, tardies and transfers are whole numbers wide enough for any
// district the files can hold; day values are multiples of one half, which
// a double holds exactly far beyond any district.
struct TallyTotals {
  int64_t males = 0, females = 0;  // head counts
  double enrolled = 0, absent = 0;  // days
  int64_t tardies = 0;
  TransferCounts transfers;
  TallyTotals& operator+=(const TallyTotals& o);
};

struct DistrictTotalsRecord {
  TallyTotals month;
  TallyTotals year;  // the year to date up to the month's end
};

}  // namespace rq
