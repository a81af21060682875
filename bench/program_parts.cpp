/*
 * Runs the export and import measurements for each district size and prints a line or two per
 * size. A size is a number of classes, and names the district folder read under root; sizes over
 * 10000 are skipped. The exports' peak memory is taken through InChild, which forks, resets the
 * high-water mark and sends the figures back through a pipe. The imports skip that step, since
 * their figures already carry the peak of each rq_import process.
 */
#include "program_parts.h"

#include <cstdio>
#include <cstring>

#include "export_time.h"
#include "import_time.h"
#include "peak_memory.h"

namespace rq::bench {

namespace {

// For root "/tmp/b" and n 1000 this gives "/tmp/b/district-1000", a folder that must be laid
// before the exports run.
std::string District(const std::string& root, int n) { return root + "/district-" + std::to_string(n); }

// An import's preview, apply and preview again, each run as rq_import's
// own process with its time and peak memory.
// floor: what its floor writes.
void PrintImport(const char* lead, const ImportFigures& f, const char* floor) {
  if (!f.ok) {
    std::printf("%s not measured (%s)\n", lead, f.why.c_str());
    return;
  }
  std::printf("%s file %6.1f MB; preview %7.2f s %6.1f MB, apply %7.2f s %6.1f MB, again %7.2f s %6.1f MB\n",
              lead, f.fileMegabytes, f.preview.seconds, f.preview.peakMegabytes, f.apply.seconds,
              f.apply.peakMegabytes, f.again.seconds, f.again.peakMegabytes);
  // floorSeconds stays 0 when no floor was taken, so this test also guards the division. An apply
  // of 12 s over a floor of 8 s prints 1.50x. The empty string padded to lead's length sets the
  // second line under the first.
  if (f.floorSeconds > 0)
    std::printf("%*s the same %s written flushed: %.2f s; apply %.2fx\n", static_cast<int>(std::strlen(lead)),
                "", floor, f.floorSeconds, f.apply.seconds / f.floorSeconds);
}

}  // namespace

// A failed size is reported and the loop goes on, so one bad district does not hide the figures of
// the others. Sizes must be above zero, since the time is divided by n.
bool PrintCsvExports(const std::string& root, const std::vector<int>& sizes) {
  std::printf("\nCSV export (rq_export: students, attendance, monthly and student-year files),\n"
              "beside a tight formatter of the attendance rows; both run as processes, exec to\n"
              "exit, in turn (each first in every other pair), each into fresh files; medians;\n"
              "the peak memory of one more run of the export in a process of its own\n");
  bool allRight = true;
  for (int n : sizes) {
    if (n > 10000) continue;  // its attendance file alone would be gigabytes
    // A small district exports in a tenth of a second, where noise weighs most.
    const int runs = n <= 1000 ? 21 : 5;
    const std::string out = root + "/export-" + std::to_string(n);
    const ExportFigures e = MeasureExport(District(root, n), out, runs);
    if (!e.ok) {
      std::printf("%7d classes: (export failed)\n", n);
      allRight = false;
      continue;
    }
    // A mismatch still prints its timing line, marked in capitals, but the whole call then returns
    // false.
    if (!e.sameBytes) allRight = false;
    SqliteFigures once;
    long kb = -1;
    // This extra run is for the peak alone: the times printed come from MeasureExport. Its failure
    // leaves allRight as it was.
    if (!InChild(once, kb, [&] { return MeasureCsvExportOnce(District(root, n), out); }) || !once.ok)
      kb = -1;
    // Seconds become microseconds per class: 2 s over 1000 classes prints 2000.00.
    std::printf("%7d classes: %8.3f s %10.2f us/class %10.1f MB written; the formatter %.3f s "
                "(%s), %.2fx (%d runs each); peak %.1f MB\n",
                n, e.seconds, e.seconds * 1e6 / n, e.megabytes, e.tightSeconds,
                e.sameBytes ? "the same bytes" : "NOT THE SAME BYTES", e.ratio, e.runs, kb / 1024.0);
  }
  return allRight;
}

void PrintSqliteExports(const std::string& root, const std::vector<int>& sizes) {
  std::printf("\nSQLite export (rq_export --sqlite, with the CSV files; the database's size; the\n"
              "run's peak memory, in a process of its own)\n");
  for (int n : sizes) {
    if (n > 10000) continue;
    SqliteFigures q;
    long kb = -1;
    const std::string out = root + "/sqlite-" + std::to_string(n);
    // InChild tells whether the child's figures came back, q.ok whether the export itself worked;
    // both must hold before q is printed.
    if (!InChild(q, kb, [&] { return MeasureSqliteExport(District(root, n), out); }) || !q.ok)
      std::printf("%7d classes: (export failed)\n", n);
    else
      std::printf("%7d classes: %8.2f s %10.1f MB database, peak %.1f MB\n", n, q.seconds,
                  q.megabytes, kb / 1024.0);
  }
}

void PrintImports(const std::string& program, const std::string& root, const std::vector<int>& sizes) {
  std::printf("\nroster import (rq_import, 30 students a class, every class new: a first day;\n"
              "each run a process of its own: its time and peak memory)\n");
  for (int n : sizes) {
    if (n > 10000) continue;
    char lead[32];
    // A size of up to seven digits gives a lead of 16 characters, well within the buffer, and the
    // lines of different sizes stay aligned.
    std::snprintf(lead, sizeof lead, "%7d classes:", n);
    PrintImport(lead, MeasureImport(program, root, n), "class files, calendars and journal bytes");
  }
  // The size of a district's whole roster, every line naming one class:
  // the lines of a class are looked up, never walked for each line.
  const int lines = 300000;
  // 300000 lines is what 10000 classes of 30 students would make, the largest size the loops here
  // accept.
  std::printf("%d roster lines naming one class (50 taken, the rest refused):\n", lines);
  PrintImport("       ", MeasureOneClassImport(program, root, lines), "");
  std::printf("\nday codes import (rq_import --attendance, September of every student: about\n"
              "690 codes a class, one normal day in seven an absence; each run a process)\n");
  for (int n : sizes) {
    if (n > 10000) continue;
    char lead[32];
    std::snprintf(lead, sizeof lead, "%7d classes:", n);
    PrintImport(lead, MeasureMonthImport(program, root, n), "files, backups and journal bytes");
  }
}

}  // namespace rq::bench
