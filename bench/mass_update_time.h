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
  double noFlush = 0;       // the same class files rewritten without a flush
};

// Runs Mass Update in the current folder (a synthetic district) over
// every class, then the plain rewrite of the same files.
MassUpdateFigures MeasureMassUpdate(int classes);

}  // namespace rq::bench
