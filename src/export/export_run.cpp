#include "export/export_run.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "export/attendance_csv.h"
#include "reports/class_loading.h"
#include "export/csv_output.h"
#include "export/monthly_csv.h"
#include "export/odd_class_files.h"
#include "export/sqlite_export.h"
#include "export/student_year.h"
#include "export/students_csv.h"
#include "records/journal.h"
#include "csv/csv.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_flush.h"
#include "platform/program/printable_text.h"
#include "platform/threads/worker_thread.h"

namespace rq {

namespace {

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
  // Temporary files a killed export left are removed as the program
  // removes its own: those no writer holds, another export's kept.
  RemoveStaleTemporaries(outFolder);
  if (!options.sqlite.empty()) {
    const std::string beside = DirName(options.sqlite).empty() ? "." : DirName(options.sqlite);
    if (!SameFile(beside, data)) RemoveStaleTemporaries(beside);
  }

  const bool mark = options.byteOrderMark;
  CsvOutput students(Joined(outFolder, "students.csv"), kStudentsHeader, mark);
  CsvOutput attendance(Joined(outFolder, "attendance.csv"), kAttendanceHeader, mark);
  CsvOutput monthly(Joined(outFolder, "monthly.csv"), kMonthlyHeader, mark);
  CsvOutput studentYear(Joined(outFolder, "student_year.csv"), kStudentYearHeader, mark);
  // The journal goes out as it is: it is CSV already. A folder without one
  // gets its header alone. Read before the classes, so that no class read
  // is older than the journal that goes with it.
  std::string journal;
  const bool haveJournal =
      ReadWholeFile(Joined(data, kJournalName), journal, size_t{1} << 32) && !journal.empty();
  CsvOutput journalCopy(Joined(outFolder, "journal.csv"), haveJournal ? journal : JournalHeader(),
                        mark);
  CsvOutput* outputs[] = {&students, &attendance, &monthly, &studentYear, &journalCopy};
  auto writeFailure = [&]() -> std::string {
    for (CsvOutput* o : outputs)
      if (o->error() != 0) return "cannot write " + o->path() + ": " + std::strerror(o->error());
    return {};
  };
  if (std::string why = writeFailure(); !why.empty()) return fail(why);
  std::unique_ptr<SqliteExport> database;
  if (!options.sqlite.empty()) {
    std::string why;
    database = OpenSqliteExport(options.sqlite, why);
    if (!database) return fail(why);
    if (haveJournal)
      if (std::string failed = database->addJournal(journal); !failed.empty()) return fail(failed);
  }
  journal = std::string();  // it may be large, and is written already

  int problems = ReportOddClassFiles(data, io);
  const std::vector<DistrictClassFile> classes = DistrictClassFiles(data);
  Progress progress(io, classes.size());
  auto loaded = std::make_unique<LoadedClass>();
  AttendanceRows attendanceRows;
  std::string rows;  // a class's rows of the smaller files, made as text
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
    rows.clear();
    AppendStudentRows(rows, c.name, c.grade, loaded->roster);
    students.add(rows);
    const SchoolCalendarTable* calendar = loaded->haveCalendar ? &loaded->calendar : nullptr;
    if (!calendar) {
      io.err << "rq_export: " << Shown(c.name) << ": " << Shown(loaded->calendarProblem)
             << "; its students have no attendance rows\n";
      ++problems;
    } else {
      attendanceRows.append(attendance, c.name, loaded->roster, *calendar);
      rows.clear();
      AppendMonthlyRows(rows, c.name, c.grade, loaded->roster, *calendar, options.month);
      monthly.add(rows);
      rows.clear();
      AppendStudentYearRows(rows, c.name, c.grade, loaded->roster, *calendar,
                            CountedSpan(*calendar, options.month, options.today));
      studentYear.add(rows);
    }
    if (database) {
      if (std::string why = database->addClass(c.name, c.grade, loaded->roster, calendar,
                                               options.month, options.today);
          !why.empty())
        return fail(why);
    }
    if (std::string why = writeFailure(); !why.empty()) return fail(why);
    progress.classesDone(i + 1);
  }
  // Every byte is written before any file is put in place: a disk that
  // fills leaves the last export whole.
  for (CsvOutput* o : outputs)
    if (!o->writeRest()) return fail(writeFailure());
  progress.flushing();
  // Each file is flushed under its temporary name, all of them at once on
  // threads of their own, so that the disk takes them together rather than
  // one after another. Only when every one is on disk are they put in
  // place: a flush that fails leaves the last export whole.
  int errors[std::size(outputs)] = {};
  {
    std::vector<std::thread> flushers;
    for (size_t k = 0; k < std::size(outputs); ++k)
      flushers.emplace_back([&, k] {
        LeaveSignalsToMainThread();
        errors[k] = outputs[k]->flushToDisk();
      });
    for (std::thread& t : flushers) t.join();
  }
  auto failed = [&]() -> std::string {
    for (size_t k = 0; k < std::size(outputs); ++k)
      if (errors[k] != 0) return "cannot write " + outputs[k]->path() + ": " + std::strerror(errors[k]);
    return {};
  };
  if (std::string why = failed(); !why.empty()) return fail(why);
  if (database) {
    if (std::string why = database->commit(); !why.empty()) return fail(why);
  }
  // Renames in one folder, the folder's entries flushed once after the last.
  for (size_t k = 0; k < std::size(outputs); ++k) errors[k] = outputs[k]->putInPlace();
  if (std::string why = failed(); !why.empty()) return fail(why);
  // The files are in place and whole; a folder that will not flush its
  // entries costs only what a crash before it would, so the run goes on.
  if (CheckFileOperation(FileOperation::Flush, outFolder) == 0) (void)FlushFolderEntries(outFolder);

  io.out << "rq_export: " << counted << " classes written to " << PrintableText(outFolder) << "\n";
  if (problems > 0) {
    io.err << "rq_export: " << problems << " class file" << (problems == 1 ? "" : "s")
           << " with problems (named above)\n";
    return kExportIncomplete;
  }
  return kExportDone;
}

}  // namespace rq
