// The database's journal table: the journal's own columns, a line a row,
// whichever form of the journal wrote the line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "export/export_fixtures.h"
#include "export/export_run.h"
#include "records/journal.h"

namespace rq {
namespace {

#ifndef _WIN32
class SqliteJournalTest : public test::ScreenTest {};

TEST_F(SqliteJournalTest, EachJournalLineIsARowOfTheJournalsColumns) {
  ::mkdir("data", 0755);
  const std::string stamp = "2026-12-20T09:00:00+00:00,clerk,office,";
  const std::string journal =
      JournalHeader() +
      // As the journal writes a day code now, and a mass update's student.
      stamp + "weekly update,TOTS.GKA,3,\"ADAMS, AL\",day code,2026-10-12, ,F\r\n" +
      stamp + "mass update,TOTS.GKA,4,\"BAKER, BO\",day codes,2026-10-12/2026-10-14,P A,SSS\r\n" +
      // As it wrote them before, dates and all: read in the same form.
      stamp + "weekly update,TOTS.GKA,3,\"ADAMS, AL\",day code,10/12/26, ,F\r\n" +
      stamp + "mass update,TOTS.GKA,,,day codes,01/24/94-01/25/94,,S\r\n" +
      // A line a killed copy left short, and the mark the next append put after it.
      stamp + "erase,OLD.GR1\r\n" +
      stamp + "journal,.rq-journal.csv,,,torn line,,,the line above had no line end\r\n";
  test::WriteFile("data/.rq-journal.csv", journal);
  ExportOptions o;
  o.dataFolder = "data";
  o.sqlite = "district.db";
  test::ExportResult r = test::ExportWith(o);
  if (r.err.find("without SQLite") != std::string::npos || r.err.find("cannot be loaded") != std::string::npos)
    GTEST_SKIP() << r.err;
  ASSERT_EQ(r.code, kExportDone) << r.err;
  test::WriteFile("read_db.py",
                  "import sqlite3, sys\n"
                  "db = sqlite3.connect(sys.argv[1])\n"
                  "for r in db.execute('SELECT line, time, user, machine, procedure, file, slot, student,"
                  " field, date, old, new FROM journal ORDER BY line'):\n"
                  "    print('|'.join('NULL' if v is None else repr(v) if isinstance(v, int) else v for v in r))\n");
  const std::string rows = test::RunCommand("python3 read_db.py district.db");
  const std::string who = "2026-12-20T09:00:00+00:00|clerk|office|";
  EXPECT_EQ(rows,
            "2|" + who + "weekly update|TOTS.GKA|3|ADAMS, AL|day code|2026-10-12| |F\n" +
            "3|" + who + "mass update|TOTS.GKA|4|BAKER, BO|day codes|2026-10-12/2026-10-14|P A|SSS\n" +
            "4|" + who + "weekly update|TOTS.GKA|3|ADAMS, AL|day code|2026-10-12| |F\n" +
            "5|" + who + "mass update|TOTS.GKA|NULL||day codes|1994-01-24/1994-01-25||S\n" +
            "6|" + who + "erase|OLD.GR1|NULL|NULL|NULL|NULL|NULL|NULL\n" +
            "7|" + who + "journal|.rq-journal.csv|NULL||torn line|||the line above had no line end\n");
  // The slot is a number, for a query to compare and sort by.
  EXPECT_EQ(test::RunCommand("python3 -c \"import sqlite3; print(sqlite3.connect('district.db')"
                             ".execute('SELECT typeof(slot) FROM journal WHERE line = 2').fetchone()[0])\""),
            "integer\n");
  // The journal's copy beside the database is the journal as it is.
  EXPECT_EQ(test::ReadFile("data/export/journal.csv"), journal);
}
#endif

}  // namespace
}  // namespace rq
