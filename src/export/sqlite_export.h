// rq_export --sqlite: the export's figures in one SQLite database, one row
// per student and dated calendar entry holding only the key and the code,
// with views that give the CSV files' columns back. Written to a temporary
// file beside the target and put in place only when complete. The library
// is opened only for a database. A build without SQLite (RQ_SQLITE off, or
// no libsqlite3), or a machine where the library does not load, refuses the
// option.
#pragma once
#include <memory>
#include <string>

#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq {

class SqliteExport {
 public:
  virtual ~SqliteExport() = default;
  // One class: its students always, its days, months and student years
  // when it has a calendar. Returns an empty text or why it failed.
  virtual std::string addClass(const std::string& classFile, int grade,
                               const ClassRosterTable& roster,
                               const SchoolCalendarTable* calendar, int month,
                               DayNumber today) = 0;
  // The journal of the data folder (its CSV text), when there is one.
  virtual std::string addJournal(const std::string& csvText) = 0;
  // Puts the database in place; an empty text or why not (the old file,
  // if any, is then untouched).
  virtual std::string commit() = 0;
};

// Nothing, with the reason, when the file cannot be begun.
std::unique_ptr<SqliteExport> OpenSqliteExport(const std::string& path, std::string& error);

}  // namespace rq
