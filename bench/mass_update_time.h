// The mass update's time over a synthetic district, for the benchmark:
// the whole dialogue with Enter held, beside writing the same bytes
// without any flush.
#pragma once
#include <string>

namespace rq::bench {

struct MassUpdateFigures {
  bool ok = false;
  double toLastAnswer = 0;  // seconds from the first answer to the last
  double withEndFlush = 0;  // to the closing reminder, every class on disk
  double noFlush = 0;       // the same files written the same way without a flush
};

// Runs Mass Update in the current folder (a synthetic district) over
// every class, making the day's first backup copies, then writes every
// file it wrote (copies, journal lines, calendars and class files) again
// the same way with no flush.
MassUpdateFigures MeasureMassUpdate(int classes);

}  // namespace rq::bench
