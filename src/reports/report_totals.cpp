/*
 * Adds one set of sums to another field by field, TallyTotals passing its transfers on to
 * TransferCounts; a field without a line here would be missing from the totals.
 */
#include "reports/report_totals.h"

namespace rq {

TransferCounts& TransferCounts::operator+=(const TransferCounts& o) {
  inWithin += o.inWithin;
  outWithin += o.outWithin;
  inOutside += o.inOutside;
  outOutside += o.outOutside;
  return *this;
}

TallyTotals& TallyTotals::operator+=(const TallyTotals& o) {
  males += o.males;
  females += o.females;
  enrolled += o.enrolled;
  absent += o.absent;
  tardies += o.tardies;
  transfers += o.transfers;
  return *this;
}

}  // namespace rq
