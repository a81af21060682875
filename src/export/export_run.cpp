#include "export/export_run.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "export/attendance_csv.h"
#include "export/class_loading.h"
#include "export/monthly_csv.h"
#include "export/odd_class_files.h"
#include "export/sqlite_export.h"
#include "export/student_year.h"
#include "export/students_csv.h"
#include "records/journal.h"
#include "csv/csv.h"
#include "platform/file_reading.h"
#include "platform/file_system.h"
#include "platform/printable_text.h"
#include "platform/replacing_file.h"

namespace rq {

namespace {

// One output file: rows gathered in a buffer and written on in large
// pieces, put in place only when the whole export has gone well.
struct CsvOutput {
  std::string path;
  ReplacingFile file;
  std::string rows;
  CsvOutput(std::string p, std::string_view header) : path(p), file(std::move(p)), rows(header) {}
  bool writeOn(size_t atLeast) {
    if (rows.size() < atLeast) return true;
    bool ok = file.write(rows);
    rows.clear();
    return ok;
  }
};

constexpr size_t kPieceBytes = 1 << 20;


std::string Joined(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A line at most once a second, from the first second of work on.
struct Progress {
  ExportIo& io;
  size_t total;
  double start = 0, last = 0;
  bool shown = false;
  Progress(ExportIo& io, size_t total) : io(io), total(total) {
    if (io.clock) start = io.clock();
  }
  void classesDone(size_t done) {
    if (!io.clock) return;
    double now = io.clock();
    if (now - start < 1 || (shown && now - last < 1)) return;
    io.err << "rq_export: " << done << " of " << total << " classes read\n" << std::flush;
    last = now;
    shown = true;
  }
  // Flushing gigabytes to disk takes seconds of its own.
  void flushing() {
    if (shown) io.err << "rq_export: flushing the files to disk\n" << std::flush;
  }
};

// A name as it may reach a terminal.
std::string Shown(const std::string& name) { return ShownText(name); }

// The names with a class file's extension that cannot be read at all.
int ReportOddClassFiles(const std::string& data, ExportIo& io) {
  int problems = 0;
  for (const OddClassFile& odd : OddClassFiles(data)) {
    io.err << "rq_export: " << Shown(odd.name) << ": " << odd.what << ", not a class file, skipped\n";
    ++problems;
  }
  return problems;
}

// --chronic: the list on standard output, and no file written.
int PrintChronic(const ExportOptions& options, ExportIo& io) {
  const std::string& data = options.dataFolder;
  int problems = ReportOddClassFiles(data, io);
  auto loaded = std::make_unique<LoadedClass>();
  size_t chronic = 0;
  for (const DistrictClassFile& c : DistrictClassFiles(data)) {
    LoadClass(data, c.name, *loaded);
    if (!loaded->complete || !loaded->haveCalendar) {
      io.err << "rq_export: " << Shown(c.name) << ": "
             << Shown(loaded->complete ? loaded->calendarProblem : loaded->problem)
             << ", not counted\n";
      ++problems;
      continue;
    }
    const MonthRange span = CountedSpan(loaded->calendar, options.month, options.today);
    const std::string lines = ChronicLines(c.name, Shown(c.name), loaded->roster, span);
    io.out << lines;
    for (const StudentYear& y : CountStudentYears(c.name, loaded->roster, span)) chronic += y.chronic();
  }
  io.out << "rq_export: " << chronic << " student" << (chronic == 1 ? "" : "s")
         << " absent on 10% or more of their school days\n";
  return problems > 0 ? kExportIncomplete : kExportDone;
}

}  // namespace

int RunExport(const ExportOptions& options, ExportIo& io) {
  auto fail = [&](const std::string& why) {
    io.err << "rq_export: " << PrintableText(why) << "\n";
    return kExportFailed;
  };
  const std::string& data = options.dataFolder;
  const FileFacts dataFacts = FactsOf(data);
  if (dataFacts.error != 0)
    return fail("no data folder " + data + ": " + std::strerror(dataFacts.error));
  if (!dataFacts.folder) return fail(data + " is not a folder");
  if (int e = FolderListingError(data))
    return fail("cannot read the data folder " + data + ": " + std::strerror(e));

  if (options.chronic) return PrintChronic(options, io);

  const std::string outFolder = options.outFolder.empty() ? Joined(data, "export") : options.outFolder;
  std::error_code ec;
  std::filesystem::create_directories(outFolder, ec);
  if (ec || !IsFolder(outFolder))
    return fail("cannot make the output folder " + outFolder +
                (ec ? ": " + ec.message() : std::string()));
  // The data folder is only ever read.
  if (SameFile(outFolder, data))
    return fail("the output folder " + outFolder + " is the data folder; name another with --out");

  CsvOutput students(Joined(outFolder, "students.csv"), kStudentsHeader);
  CsvOutput attendance(Joined(outFolder, "attendance.csv"), kAttendanceHeader);
  CsvOutput monthly(Joined(outFolder, "monthly.csv"), kMonthlyHeader);
  CsvOutput studentYear(Joined(outFolder, "student_year.csv"), kStudentYearHeader);
  CsvOutput* outputs[] = {&students, &attendance, &monthly, &studentYear};
  auto writeFailure = [&]() -> std::string {
    for (CsvOutput* o : outputs)
      if (o->file.error() != 0) return "cannot write " + o->path + ": " + std::strerror(o->file.error());
    return {};
  };
  if (std::string why = writeFailure(); !why.empty()) return fail(why);
  std::unique_ptr<SqliteExport> database;
  if (!options.sqlite.empty()) {
    std::string why;
    database = OpenSqliteExport(options.sqlite, why);
    if (!database) return fail(why);
    std::string journal;
    if (ReadWholeFile(Joined(data, kJournalName), journal, size_t{1} << 32))
      if (std::string failed = database->addJournal(journal); !failed.empty()) return fail(failed);
  }

  int problems = ReportOddClassFiles(data, io);
  const std::vector<DistrictClassFile> classes = DistrictClassFiles(data);
  Progress progress(io, classes.size());
  auto loaded = std::make_unique<LoadedClass>();
  size_t counted = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    const DistrictClassFile& c = classes[i];
    LoadClass(data, c.name, *loaded);
    if (!loaded->complete) {
      io.err << "rq_export: " << Shown(c.name) << ": " << loaded->problem << ", skipped\n";
      ++problems;
      continue;
    }
    ++counted;
    AppendStudentRows(students.rows, c.name, c.grade, loaded->roster);
    const SchoolCalendarTable* calendar = loaded->haveCalendar ? &loaded->calendar : nullptr;
    if (!calendar) {
      io.err << "rq_export: " << Shown(c.name) << ": " << Shown(loaded->calendarProblem)
             << "; its students have no attendance rows\n";
      ++problems;
    } else {
      AppendAttendanceRows(attendance.rows, c.name, loaded->roster, *calendar);
      AppendMonthlyRows(monthly.rows, c.name, c.grade, loaded->roster, *calendar, options.month);
      AppendStudentYearRows(studentYear.rows, c.name, c.grade, loaded->roster, *calendar,
                            CountedSpan(*calendar, options.month, options.today));
    }
    if (database) {
      if (std::string why = database->addClass(c.name, c.grade, loaded->roster, calendar,
                                               options.month, options.today);
          !why.empty())
        return fail(why);
    }
    for (CsvOutput* o : outputs)
      if (!o->writeOn(kPieceBytes)) return fail(writeFailure());
    progress.classesDone(i + 1);
  }
  for (CsvOutput* o : outputs)
    if (!o->writeOn(0)) return fail(writeFailure());
  progress.flushing();
  if (database) {
    if (std::string why = database->commit(); !why.empty()) return fail(why);
  }
  for (CsvOutput* o : outputs)
    if (int e = o->file.commit(); e != 0) return fail("cannot write " + o->path + ": " + std::strerror(e));
  // The journal goes out as it is: it is CSV already. A folder without one
  // gets its header alone.
  std::string journal;
  if (!ReadWholeFile(Joined(data, kJournalName), journal, size_t{1} << 32) || journal.empty())
    journal = JournalHeader();
  ReplacingFile journalCopy(Joined(outFolder, "journal.csv"));
  journalCopy.write(journal);
  if (int e = journalCopy.commit(); e != 0)
    return fail("cannot write " + Joined(outFolder, "journal.csv") + ": " + std::strerror(e));

  io.out << "rq_export: " << counted << " classes written to " << PrintableText(outFolder) << "\n";
  if (problems > 0) {
    io.err << "rq_export: " << problems << " class file" << (problems == 1 ? "" : "s")
           << " with problems (named above)\n";
    return kExportIncomplete;
  }
  return kExportDone;
}

}  // namespace rq
