/*
 * Builds the SQLite database under a temporary name and renames it over the wanted path once it is
 * complete. Opening loads the library, creates the tables and starts one transaction; the journal
 * and the classes are then added through prepared inserts, and commit() closes, flushes and
 * renames the file. Methods that can fail return an empty string for success or a message for the
 * user. An object dropped before commit() has succeeded removes its temporary file, so the old
 * database stays as it was. A build without SQLite has only an opening function that refuses.
 */
#include "export/sqlite_export.h"

#ifndef RQ_HAVE_SQLITE

namespace rq {

// Stands in for the real function below, so callers need no #ifdef: they get null and a reason, as
// for any other failure to open.
std::unique_ptr<SqliteExport> OpenSqliteExport(const std::string&, std::string& error) {
  error = "this rq_export was built without SQLite; --sqlite is not available";
  return nullptr;
}

}  // namespace rq

#else

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "csv/csv.h"
#include "csv/csv_reader.h"
#include "export/journal_rows.h"
#include "data/day_codes.h"
#include "export/monthly_csv.h"
#include "export/student_year.h"
#include "export/students_csv.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "print/shared_library.h"
#include "reports/class_count.h"
#include "data/grade_levels.h"
#include "data/month_names.h"

namespace rq {

namespace {

// Every function of libsqlite3 the export calls, under its own name. The
// library is opened only when a database is asked for: a CSV export starts
// without its cost, and runs on a machine that lacks it.
#define RQ_SQLITE_FUNCTIONS(X)                                                                    \
  X(sqlite3_open_v2) X(sqlite3_exec) X(sqlite3_prepare_v2) X(sqlite3_finalize)                    \
  X(sqlite3_bind_text) X(sqlite3_bind_int64) X(sqlite3_bind_double) X(sqlite3_step)               \
  X(sqlite3_reset) X(sqlite3_close) X(sqlite3_errmsg) X(sqlite3_bind_null)

// The function list is expanded twice, for the members and for the visit, so a function added to
// the list reaches both.
struct SqliteLibrary {
  RQ_SQLITE_FUNCTIONS(RQ_LIBRARY_FUNCTION)
  template <class Visit>
  void forEach(Visit visit) {
    RQ_SQLITE_FUNCTIONS(RQ_LIBRARY_VISIT)
  }
};

// Rows are tied together by class_id, slot and entry; names and dates are stored once and joined
// in by the views. In attendance_rows the LEFT JOIN keeps a day whose code is not in day_codes,
// with an empty meaning and zero figures. Students whose attendance_code is not 'N' also show
// zeros there, though their codes are listed. day_codes is keyed by the full-day weight too, since
// the same code has its own row for each weight.
constexpr const char* kSchema = R"(
CREATE TABLE classes(
  class_id INTEGER PRIMARY KEY, class_file TEXT NOT NULL, grade TEXT NOT NULL,
  grade_label TEXT NOT NULL, full_day_weight REAL NOT NULL);
CREATE TABLE students(
  class_id INTEGER NOT NULL, slot INTEGER NOT NULL, last_name TEXT, first_name TEXT,
  sex TEXT, street TEXT, city TEXT, bus_route TEXT, phone TEXT, parent_name TEXT,
  attendance_code TEXT, PRIMARY KEY(class_id, slot)) WITHOUT ROWID;
CREATE TABLE calendar(
  class_id INTEGER NOT NULL, entry INTEGER NOT NULL, date TEXT NOT NULL, code TEXT,
  PRIMARY KEY(class_id, entry)) WITHOUT ROWID;
CREATE TABLE day_codes(
  code TEXT NOT NULL, full_day_weight REAL NOT NULL, meaning TEXT NOT NULL,
  enrollment REAL NOT NULL, absence REAL NOT NULL, tardy INTEGER NOT NULL,
  PRIMARY KEY(code, full_day_weight)) WITHOUT ROWID;
CREATE TABLE attendance(
  class_id INTEGER NOT NULL, slot INTEGER NOT NULL, entry INTEGER NOT NULL, code TEXT NOT NULL,
  PRIMARY KEY(class_id, slot, entry)) WITHOUT ROWID;
CREATE TABLE monthly(
  class_id INTEGER NOT NULL, month TEXT NOT NULL, boys INTEGER, girls INTEGER,
  enrollment_days REAL, absences REAL, tardies INTEGER, in_within INTEGER, out_within INTEGER,
  in_outside INTEGER, out_outside INTEGER, average REAL, PRIMARY KEY(class_id, month)) WITHOUT ROWID;
CREATE TABLE student_year(
  class_id INTEGER NOT NULL, slot INTEGER NOT NULL, first_date TEXT, last_date TEXT,
  enrollment_days REAL, absences REAL, tardies INTEGER, attendance_percent REAL,
  chronic INTEGER NOT NULL, PRIMARY KEY(class_id, slot)) WITHOUT ROWID;
CREATE TABLE journal(
  line INTEGER PRIMARY KEY, time TEXT, user TEXT, machine TEXT, procedure TEXT, file TEXT,
  slot INTEGER, student TEXT, field TEXT, date TEXT, old TEXT, new TEXT);
CREATE VIEW attendance_rows AS
  SELECT c.class_file, a.slot, s.last_name, s.first_name, k.date, a.code AS day_code,
         coalesce(d.meaning, '') AS meaning,
         CASE WHEN s.attendance_code = 'N' THEN coalesce(d.enrollment, 0.0) ELSE 0.0 END AS enrollment,
         CASE WHEN s.attendance_code = 'N' THEN coalesce(d.absence, 0.0) ELSE 0.0 END AS absence,
         CASE WHEN s.attendance_code = 'N' THEN coalesce(d.tardy, 0) ELSE 0 END AS tardy
  FROM attendance a
  JOIN classes c ON c.class_id = a.class_id
  JOIN students s ON s.class_id = a.class_id AND s.slot = a.slot
  JOIN calendar k ON k.class_id = a.class_id AND k.entry = a.entry
  LEFT JOIN day_codes d ON d.code = a.code AND d.full_day_weight = c.full_day_weight
  ORDER BY a.class_id, a.slot, a.entry;
CREATE VIEW students_rows AS
  SELECT c.class_file, c.grade, c.grade_label, s.slot, s.last_name, s.first_name, s.sex,
         s.street, s.city, s.bus_route, s.phone, s.parent_name, s.attendance_code
  FROM students s JOIN classes c ON c.class_id = s.class_id ORDER BY s.class_id, s.slot;
CREATE VIEW monthly_rows AS
  SELECT c.class_file, c.grade, m.month, m.boys, m.girls, m.enrollment_days, m.absences,
         m.tardies, m.in_within, m.out_within, m.in_outside, m.out_outside, m.average
  FROM monthly m JOIN classes c ON c.class_id = m.class_id ORDER BY m.class_id, m.month;
CREATE VIEW student_year_rows AS
  SELECT c.class_file, c.grade, y.slot, s.last_name, s.first_name, y.first_date, y.last_date,
         y.enrollment_days, y.absences, y.tardies, y.attendance_percent,
         CASE WHEN y.chronic THEN 'yes' ELSE 'no' END AS chronic
  FROM student_year y JOIN classes c ON c.class_id = y.class_id
  JOIN students s ON s.class_id = y.class_id AND s.slot = y.slot ORDER BY y.class_id, y.slot;
)";

// One prepared statement, bound column by column and run once per row.
class Statement {
 public:
  // A failed prepare leaves stmt_ null, which ok() reports.
  Statement(const SqliteLibrary& lib, sqlite3* db, const char* sql) : lib_(lib) {
    lib_.sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  // Has to run before the connection is closed: sqlite3_close refuses while a statement is still
  // open. Finalizing null does nothing.
  ~Statement() { lib_.sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  // Columns count from 1. SQLITE_TRANSIENT makes the library copy the bytes at once, so a
  // temporary string may be passed.
  Statement& text(int i, const std::string& v) {
    lib_.sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Text that outlives the statement's run.
  Statement& lasting(int i, const std::string& v) {
    // SQLITE_STATIC makes no copy: the library keeps the pointer, so v must neither change nor go
    // away while it is bound.
    lib_.sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    return *this;
  }
  Statement& number(int i, long long v) {
    lib_.sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& real(int i, double v) {
    lib_.sqlite3_bind_double(stmt_, i, v);
    return *this;
  }
  Statement& null(int i) {
    lib_.sqlite3_bind_null(stmt_, i);
    return *this;
  }
  // True when the insert was carried out; a broken key or a full disk gives false. The reset
  // readies the statement for the next row but keeps the bound values, so a column not bound again
  // would repeat the last row's value.
  bool run() {
    const int rc = lib_.sqlite3_step(stmt_);
    lib_.sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
  }

 private:
  const SqliteLibrary& lib_;
  sqlite3_stmt* stmt_ = nullptr;
};

// The zero byte becomes an empty text rather than a one-character string.
std::string CodeText(char code) { return code == '\0' ? std::string() : Utf8OfCp437(std::string(1, code)); }

// The text of every code byte, made once: bound without a copy for each of
// the millions of attendance rows.
const std::array<std::string, 256>& CodeTexts() {
  // A local static lasts until the program ends, as lasting() needs of the text it is given.
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = CodeText(static_cast<char>(b));
    return t;
  }();
  return texts;
}

// Used in the order begin(), then addJournal() and addClass() as often as needed, then commit().
// Everything goes into the one transaction begin() opens. After a failure the object is only good
// for being destroyed.
class SqliteFile final : public SqliteExport {
 public:
  SqliteFile(const SqliteLibrary& lib, std::string path) : lib_(lib), path_(std::move(path)) {
    const std::string folder = DirName(path_).empty() ? "." : DirName(path_);
    // In the same folder as the target, because a rename cannot cross file systems. The process
    // number keeps two exports to the same path apart.
    temporary_ = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "-" + BaseName(path_);
  }
  ~SqliteFile() override {
    // The file is closed before it is removed. After a successful commit() both steps have nothing
    // to do.
    Close();
    if (!committed_) (void)RemoveFile(temporary_);
  }

  // The order matters: the page size must be set before the first table is made, and an insert can
  // be prepared only once its table exists. BEGIN comes last in the settings, so the schema is
  // already part of the transaction.
  std::string begin() {
    (void)RemoveFile(temporary_);  // one left by a run that was killed
    // From its first write until it is closed, the library's own lock on
    // the file marks it as being written: another export's sweep of stale
    // temporaries leaves it be.
    if (lib_.sqlite3_open_v2(temporary_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return Failure("cannot make");
    // A half-made file is thrown away, never used: no journal is needed.
    // Large pages; every table is filled in its key's order (the classes
    // one after another), so each one's pages are only ever added at its
    // end, and a small cache holds the few that are still being filled:
    // one the size of the file grew with the district (300 MB at 10000
    // classes), every page kept in memory until the end.
    if (!Exec("PRAGMA page_size=65536; PRAGMA cache_size=-8192; PRAGMA journal_mode=OFF; "
              "PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE; PRAGMA temp_store=MEMORY; BEGIN;") ||
        !Exec(kSchema))
      return Failure("cannot write");
    Statement code(lib_, db_, "INSERT INTO day_codes VALUES(?,?,?,?,?,?)");
    // One row per code and weight, so the view finds the figures by comparing a class's own weight
    // with these. Both 1.0 and 0.5 are exact in binary, so comparing for equality works.
    for (double full : {1.0, 0.5})
      for (const DayCode& d : DayCodes()) {
        const DayWeight w = WeightOfDayCode(d.code, full);
        if (!code.text(1, CodeText(d.code)).real(2, full).text(3, d.meaning).real(4, w.enrolled)
                 .real(5, w.absent).number(6, w.tardies).run())
          return Failure("cannot write");
      }
    // Prepared once and kept for the whole export, so that the SQL is not parsed again for each
    // row.
    classInsert_ = std::make_unique<Statement>(lib_, db_, "INSERT INTO classes VALUES(?,?,?,?,?)");
    studentInsert_ =
        std::make_unique<Statement>(lib_, db_, "INSERT INTO students VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    calendarInsert_ = std::make_unique<Statement>(lib_, db_, "INSERT INTO calendar VALUES(?,?,?,?)");
    dayInsert_ = std::make_unique<Statement>(lib_, db_, "INSERT INTO attendance VALUES(?,?,?,?)");
    monthInsert_ =
        std::make_unique<Statement>(lib_, db_, "INSERT INTO monthly VALUES(?,?,?,?,?,?,?,?,?,?,?,?)");
    yearInsert_ =
        std::make_unique<Statement>(lib_, db_, "INSERT INTO student_year VALUES(?,?,?,?,?,?,?,?,?)");
    for (auto* s : {&classInsert_, &studentInsert_, &calendarInsert_, &dayInsert_, &monthInsert_,
                    &yearInsert_})
      if (!(*s)->ok()) return Failure("cannot write");
    return {};
  }

  // Writes the class and its students first; without a calendar it ends there, with success. With
  // one follow the dated entries, the attendance, the months and the year. Rows written before a
  // failure stay in the open transaction, so the caller must give up the whole database.
  std::string addClass(const std::string& classFile, int grade, const ClassRosterTable& roster,
                       const SchoolCalendarTable* calendar, int month, DayNumber today) override {
    // Numbers run from 1 in the order of the calls, which keeps each table growing at the end of
    // its key.
    const long long id = ++classes_;
    // grade counts from 1, the table from 0; a grade of 0 would index outside it.
    const GradeLevel& level = GradeLevelTable[static_cast<size_t>(grade - 1)];
    const double full = FullDayWeight(classFile);
    if (!classInsert_->number(1, id).text(2, CsvFileName(classFile)).text(3, level.code)
             .text(4, CsvText(level.label)).real(5, full).run())
      return Failure("cannot write");
    // Slots run from 1 to kRosterSlots inclusive, and the number is stored as it is, so unlisted
    // slots leave gaps.
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const StudentRecord& r = roster[slot];
      if (!IsListedStudent(r)) continue;
      if (!studentInsert_->number(1, id).number(2, slot).text(3, CsvText(r.lastName))
               .text(4, CsvText(r.firstName)).text(5, CsvText(r.sex)).text(6, CsvText(r.street))
               .text(7, CsvText(r.city)).text(8, CsvText(r.busRoute)).text(9, PhoneText(r))
               .text(10, CsvText(r.parentName)).text(11, CsvText(EffectiveAttendanceCode(r)))
               .run())
        return Failure("cannot write");
    }
    if (!calendar) return {};
    // The entries that have a date. Attendance is written for these alone, so each of its rows
    // finds its date in calendar.
    std::vector<int> dated;
    for (int i = 1; i < kCalendarEntries; ++i) {
      const CalendarEntry& e = (*calendar)[i];
      if (e.date.length == 0) continue;
      dated.push_back(i);
      if (!calendarInsert_->number(1, id).number(2, i)
               .text(3, IsoDateOf(DayNumberOfText(e.dateText()))).text(4, CodeText(e.codeChar()))
               .run())
        return Failure("cannot write");
    }
    const auto& codes = CodeTexts();
    // One row for each listed student and dated entry: 25 students and 180 entries make 4500.
    // Going by slot and then by entry follows the primary key. The test for a listed student is
    // the same as above, since the view joins each row to its student.
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const StudentRecord& r = roster[slot];
      if (!IsListedStudent(r)) continue;
      // The cast to unsigned char matters: where char is signed, a code of 128 or more would
      // become a negative index.
      for (int entry : dated)
        if (!dayInsert_->number(1, id).number(2, slot).number(3, entry)
                 .lasting(4, codes[static_cast<unsigned char>(r.dayCode(entry))]).run())
          return Failure("cannot write");
    }
    if (std::string why = AddMonths(id, classFile, grade, roster, *calendar, month); !why.empty())
      return why;
    // The same span sets the two dates and the counts, so they describe the same days.
    const MonthRange span = CountedSpan(*calendar, month, today);
    // An empty span has no entry to look up, so both dates are then stored as empty text.
    const std::string first = span.empty() ? "" : IsoDateOf(DayNumberOfText((*calendar)[span.first].dateText()));
    const std::string last = span.empty() ? "" : IsoDateOf(DayNumberOfText((*calendar)[span.last].dateText()));
    for (const StudentYear& y : CountStudentYears(classFile, roster, span))
      if (!yearInsert_->number(1, id).number(2, y.slot).text(3, first).text(4, last)
               .real(5, y.enrolled).real(6, y.absent).number(7, y.tardies)
               .real(8, y.percentPresent()).number(9, y.chronic()).run())
        return Failure("cannot write");
    return {};
  }

  // Stores each record under its line number in the journal, which is the table's key.
  std::string addJournal(const std::string& csvText) override {
    // Local, so it is finalized on return and cannot hold up the close in commit().
    Statement line(lib_, db_, "INSERT INTO journal VALUES(?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const CsvRecord& r : ReadCsvRecords(csvText)) {
      const JournalRecord j = JournalRecordOf(r.fields);
      // A header is passed over wherever it stands, not only on the first line.
      if (j.header) continue;
      line.number(1, r.line);
      // The line number takes parameter 1, so column c goes to c + 2: the slot, column 5, to
      // parameter 7.
      for (int c = 0; c < kJournalColumns; ++c) {
        const std::optional<std::string>& v = j.columns[static_cast<size_t>(c)];
        // A missing column is bound to null explicitly, or it would keep the value of the record
        // before. A slot that is not a number is stored as text, which SQLite allows in an INTEGER
        // column.
        if (!v)
          line.null(c + 2);
        else if (c == kJournalSlot && IsSlotNumber(*v))
          line.number(c + 2, std::stoll(*v));
        else
          line.text(c + 2, *v);
      }
      if (!line.run()) return Failure("cannot write");
    }
    return {};
  }

  // Each step needs the one before: end the transaction, finalize the statements, close the
  // database, flush the file, rename it. A failure on the way leaves the file at path_ untouched.
  std::string commit() override {
    if (!Exec("COMMIT;")) return Failure("cannot write");
    classInsert_.reset();
    studentInsert_.reset();
    calendarInsert_.reset();
    dayInsert_.reset();
    monthInsert_.reset();
    yearInsert_.reset();
    // When the close fails db_ stays set, so that Failure() can still ask it for the reason and
    // the destructor can try again.
    if (lib_.sqlite3_close(db_) != SQLITE_OK) return Failure("cannot write");
    db_ = nullptr;
    // With synchronous=OFF the library has not flushed anything itself, so the file is opened
    // again just for fsync. Renaming it unflushed could leave a broken database in place after a
    // power cut.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    // errno is saved here, before close() can change it.
    int e = fd < 0 ? errno : (::fsync(fd) == 0 ? 0 : errno);
    if (fd >= 0) ::close(fd);
    if (e == 0) e = RenameOver(temporary_, path_);
    if (e != 0) return "cannot write " + path_ + ": " + std::strerror(e);
    // Set only after the rename, so that after any earlier failure the destructor still removes
    // the temporary file.
    committed_ = true;
    const std::string folder = DirName(path_).empty() ? "." : DirName(path_);
    // Makes the rename itself last through a crash. The new file is already in place, so a failure
    // here is not reported.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return {};
  }

 private:
  // The monthly figures as monthly.csv has them, read back from its rows so
  // both come from one counting.
  std::string AddMonths(long long id, const std::string& classFile, int grade,
                        const ClassRosterTable& roster, const SchoolCalendarTable& calendar,
                        int month) {
    // Rows of a single class, parsed as CSV again; each has 13 fields.
    std::string rows;
    AppendMonthlyRows(rows, classFile, grade, roster, calendar, month);
    for (const CsvRecord& r : ReadCsvRecords(rows)) {
      if (r.fields.size() != 13) continue;
      const auto& f = r.fields;
      // Fields 0 and 1, the class file and grade, are left out because classes holds them. From
      // the month on, field c goes to parameter c for figures 3 to 12; only the month shifts, from
      // field 2 to parameter 2.
      monthInsert_->number(1, id).text(2, f[2]);
      for (int c = 3; c <= 12; ++c) {
        const std::string& v = f[static_cast<size_t>(c)];
        // The decimal point decides the type: "3.50" is bound as the real 3.5, "12" as the integer
        // 12.
        if (v.find('.') != std::string::npos)
          monthInsert_->real(c, std::strtod(v.c_str(), nullptr));
        else
          monthInsert_->number(c, std::strtoll(v.c_str(), nullptr, 10));
      }
      if (!monthInsert_->run()) return Failure("cannot write");
    }
    return {};
  }

  // Runs several statements separated by semicolons and stops at the first that fails; rows they
  // return are dropped.
  bool Exec(const char* sql) { return lib_.sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // Must be called before any other use of the connection, since the library keeps only the latest
  // error. The message names the path the user gave, not the temporary one. db_ is null after a
  // failed open only when the library could not allocate it.
  std::string Failure(const char* what) {
    std::string why = db_ ? lib_.sqlite3_errmsg(db_) : "out of memory";
    return std::string(what) + " " + path_ + ": " + why;
  }

  // Statements go first, then the connection. It may run again after commit(), when the pointers
  // are already null.
  void Close() {
    classInsert_.reset();
    studentInsert_.reset();
    calendarInsert_.reset();
    dayInsert_.reset();
    monthInsert_.reset();
    yearInsert_.reset();
    if (db_) lib_.sqlite3_close(db_);
    db_ = nullptr;
  }

  // Held by reference, so the loaded library must outlive this object.
  const SqliteLibrary& lib_;
  std::string path_, temporary_;
  // Null before begin() and again once commit() has closed the database.
  sqlite3* db_ = nullptr;
  bool committed_ = false;
  // The class_id given last.
  long long classes_ = 0;
  std::unique_ptr<Statement> classInsert_, studentInsert_, calendarInsert_, dayInsert_,
      monthInsert_, yearInsert_;
};

}  // namespace

std::unique_ptr<SqliteExport> OpenSqliteExport(const std::string& path, std::string& error) {
  // RQ_SQLITE_LIBRARY names another file of the library (the tests name
  // one that is not there).
  const SqliteLibrary* lib = LoadSharedLibrary<SqliteLibrary>("RQ_SQLITE_LIBRARY", RQ_SQLITE_LIBRARY);
  if (!lib) {
    // An empty variable counts as unset, so the message then names the built-in library.
    const char* named = std::getenv("RQ_SQLITE_LIBRARY");
    error = std::string("--sqlite needs ") + (named && *named ? named : RQ_SQLITE_LIBRARY) +
            ", which cannot be loaded here";
    return nullptr;
  }
  auto file = std::make_unique<SqliteFile>(*lib, path);
  error = file->begin();
  // Returning here destroys file, which closes the half-made database and removes it.
  if (!error.empty()) return nullptr;
  return file;
}

}  // namespace rq

#endif
