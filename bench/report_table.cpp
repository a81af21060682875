/*
 * Turns measured figures into the benchmark's printed tables and notes; it measures nothing. Times
 * arrive in seconds for a whole district of n classes and are mostly shown as microseconds per
 * class, seconds * 1e6 / n, so n must not be zero. Ratios divide a run's time by a floor's, so
 * 1.00x means as fast as the bare file work. The title goes before the lines of PrintReportLine,
 * whose column widths it shares.
 */
#include <cstdio>
#include <string>

#include "bench_figures.h"

namespace rq::bench {

void PrintReportTitle() {
  std::printf("floor: the folder walked on a thread of its own beside N readers, each with a\n"
              "file table of its own, reading every class file and its calendar to its end;\n"
              "the best of N = 1, 2, 4, 8, the cores less one and all the cores\n\n");
  // These widths must change together with PrintReportLine's: the 20 here is its 12 for the time,
  // a space and 7 for the readers in brackets, and each 17 is 9, a space, 6 and the x.
  std::printf("%7s %20s | %-17s | %-17s | %10s | %8s\n", "classes", "best floor",
              "district summary", "expanded report", "class sum.", "peak MB");
  std::printf("%7s %20s | %-17s | %-17s | %10s | %8s\n", "", "us/class (readers)",
              "us/class  x floor", "us/class  x floor", "ms", "");
}

void PrintReportLine(const Figures& f) {
  // 0.5 s over 1000 classes prints as 500.00. The ratios need no such scaling, since both of their
  // times cover the same district.
  const double per = 1e6 / f.n;
  const double floor = f.floors[f.bestFloor];
  // The dash stands in when the peak is negative, that is, not measured. It fills the same eight
  // places as the number, so the column holds.
  char peak[32] = "       -";
  if (f.peakKb >= 0) std::snprintf(peak, sizeof peak, "%8.1f", f.peakKb / 1024.0);
  std::printf("%7d %12.2f (%5zu) | %9.2f %6.2fx | %9.2f %6.2fx | %10.2f | %s\n", f.n, floor * per,
              f.floorReaders[f.bestFloor], f.district * per, f.district / floor, f.expanded * per,
              f.expanded / floor, f.classSummary * 1e3, peak);
}

void PrintReportNotes(const std::vector<Figures>& all) {
  for (const Figures& f : all) {
    std::string floors;
    // Builds a list such as "1: 52.10, 2: 30.05", readers before the colon and time after, with
    // the comma put before every entry but the first.
    for (size_t i = 0; i < f.floorCount; ++i) {
      char one[48];
      std::snprintf(one, sizeof one, "%s%zu: %.2f", i ? ", " : "", f.floorReaders[i],
                    f.floors[i] * 1e6 / f.n);
      floors += one;
    }
    std::printf("floor at %d by readers (us/class): %s\n", f.n, floors.c_str());
  }
  // The floors as they were timed before, for the figures quoted against them.
  for (const Figures& f : all)
    std::printf("earlier floors at %d, 8 threads over a list made beforehand: a file table each "
                "%.2f us/class (district summary %.2fx, expanded report %.2fx), one table "
                "%.2f us/class (%.2fx, %.2fx)\n",
                f.n, f.listedOwn * 1e6 / f.n, f.district / f.listedOwn, f.expanded / f.listedOwn,
                f.listedShared * 1e6 / f.n, f.district / f.listedShared,
                f.expanded / f.listedShared);
  // Figures taken while the host took CPU time back, or while warm reads
  // went to disk, are the machine's more than the program's.
  for (const Figures& f : all)
    std::printf("while the reads and reports were timed at %d: %.1f%% CPU steal, %.1f MB read "
                "from disk, load average %.1f\n",
                f.n, f.stealPercent, f.mbReadFromDisk, f.loadAverage);
  // Compares the first size with the last in the order given, so it needs two. If 1000 classes
  // take 0.1 s and 10000 take 1.2 s, that is 100 against 120 us per class, printed as 1.20x; 1.00x
  // means the time grows in step with the classes.
  if (all.size() >= 2) {
    const Figures& a = all.front();
    const Figures& b = all.back();
    std::printf("time per class at %d against %d: district summary %.2fx, expanded report %.2fx\n",
                b.n, a.n, (b.district / b.n) / (a.district / a.n),
                (b.expanded / b.n) / (a.expanded / a.n));
  }
}

void PrintMassUpdate(const std::vector<Figures>& all) {
  bool title = false;
  for (const Figures& f : all) {
    const MassUpdateFigures& m = f.massUpdate;
    // A run that failed before its floors has a floorCount of 0 but a reason in why, so it gets
    // past this test and is reported below.
    if (m.floorCount == 0 && !m.why[0]) continue;  // not run at this size
    if (!title)
      std::printf("\nmass update in a copy of the district, every class answered with Enter held,\n"
                  "beside the same files written by plain calls in a folder of their own by\n"
                  "4, 8, 16 and 32 threads, the best of each: every file flushed before its\n"
                  "rename (the run's guarantee), and with no flush; us per class\n"
                  "%7s %12s %11s %11s %17s %9s %17s %8s\n", "classes", "update days",
                  "last answer", "end flush", "floor (threads)", "x floor", "no flush (threads)",
                  "peak MB");
    // Set only once a size has something to print, so the heading appears once, or not at all when
    // no size ran the mass update.
    title = true;
    if (!m.ok) {
      std::printf("%7d  not measured: %s\n", f.n, m.why);
      continue;
    }
    const double per = 1e6 / f.n;
    char days[32] = "          -";
    // updateDays is negative when that part was not run or did not go through; the dash then keeps
    // the column.
    if (m.updateDays >= 0) std::snprintf(days, sizeof days, "%11.2f", m.updateDays * per);
    const double floor = m.flushed[m.bestFlushed], bare = m.unflushed[m.bestUnflushed];
    // The x floor column sets the time to the closing reminder, not to the last answer, against
    // the flushed floor, so both sides include the flushing.
    std::printf("%7d %12s %11.2f %11.2f %11.2f (%3zu) %8.2fx %11.2f (%3zu) %8.1f\n", f.n, days,
                m.toLastAnswer * per, m.withEndFlush * per, floor * per,
                m.floorThreads[m.bestFlushed], m.withEndFlush / floor, bare * per,
                m.floorThreads[m.bestUnflushed], m.peakKb / 1024.0);
  }
  for (const Figures& f : all) {
    const MassUpdateFigures& m = f.massUpdate;
    if (!m.ok) continue;
    std::string floors;
    for (size_t i = 0; i < m.floorCount; ++i) {
      char one[64];
      std::snprintf(one, sizeof one, "%s%zu: %.0f / %.0f", i ? ", " : "", m.floorThreads[i],
                    m.flushed[i] * 1e6 / f.n, m.unflushed[i] * 1e6 / f.n);
      floors += one;
    }
    // Here the same run is set against writing with no flush: 3 s against a best of 1.5 s prints
    // 2.00x. The list before it holds every thread count tried, so a best at either end of the
    // range can be seen.
    std::printf("floors at %d by threads, flushed / no flush (us/class): %s; the run %.2fx the "
                "no-flush floor\n",
                f.n, floors.c_str(), m.withEndFlush / m.unflushed[m.bestUnflushed]);
  }
}

}  // namespace rq::bench
