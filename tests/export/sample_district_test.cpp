// The real rq_export on the sample district: its monthly.csv, read back by
// a real CSV reader, carries the figures the Monthly Report and the
// Expanded Monthly Report print for every month.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "export/export_fixtures.h"
#include "platform/console/keys.h"
#include "reports/report_procedures.h"

namespace rq {
namespace {

// Cuts before the last slash: "/b/rq" gives "/b". A path with no slash comes back whole, since
// rfind then gives npos, so RQ_BINARY has to carry a folder.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }
const std::string kExport = FolderOf(RQ_BINARY) + "/rq_export";
const std::string kSampleMaker = FolderOf(RQ_BINARY) + "/tools/rq_make_sample";

// std::system hands back a wait status, not the exit code itself. A child ended by a signal gives
// -1, which equals no code the tests expect.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Month 3 gives Down, Down, Enter and month 1 gives Enter alone, so this counts on the month
// choice starting at January. The month must be at least 1: a 0 would turn into a huge vector
// size.
std::vector<int> MonthKeys(int month) {
  std::vector<int> k(static_cast<size_t>(month - 1), key::Down);
  k.push_back(key::Enter);
  return k;
}

// The number after "= " on the printed line that holds the label.
std::string PrintedValue(const std::string& page, const std::string& label) {
  // The first match wins, so the page must hold one report only. A missing label comes back as
  // text naming it, and the caller's comparison then shows which line was not printed.
  size_t at = page.find(label);
  if (at == std::string::npos) return "(no " + label + ")";
  size_t eq = page.find("= ", at);
  size_t end = page.find("\r\n", eq);
  std::string v = page.substr(eq + 2, end - eq - 2);
  // Numbers are padded on the left, so "=    12" has to become "12" before it can equal SumText's
  // result.
  return v.substr(v.find_first_not_of(' '));
}

// The printed line of a class split at its blanks.
std::vector<std::string> PrintedClassLine(const std::string& page, const std::string& classFile) {
  std::vector<std::string> words;
  // The blanks on both sides keep A.GR1 from matching inside AA.GR1.
  size_t at = page.find(" " + classFile + " ");
  if (at == std::string::npos) return words;
  // The cut at the line's end keeps words of the next class out. The class name is word 0, so the
  // figures start at word 1.
  std::istringstream line(page.substr(at, page.find("\r\n", at) - at));
  for (std::string w; line >> w;) words.push_back(w);
  return words;
}

// Figures are compared as text, so the decimals must be those the report prints: 12.5 with one
// decimal gives "12.5", 3 with none gives "3".
std::string SumText(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

class SampleDistrictExportTest : public test::ScreenTest {};

TEST_F(SampleDistrictExportTest, MonthlyRowsCarryTheReportsFigures) {
  ASSERT_EQ(std::system((kSampleMaker + " district >/dev/null").c_str()), 0);
  ASSERT_EQ(ExitCode(std::system((kExport + " district >/dev/null").c_str())), 0);
  test::CsvRows rows = test::PythonCsvRows("district/export/monthly.csv");
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"class_file", "grade", "month", "boys", "girls",
                                               "enrollment_days", "absences", "tardies",
                                               "in_within", "out_within", "in_outside",
                                               "out_outside", "average"}));

  // The district's sums of each month, over the classes.
  struct Sums {
    // Doubles, because days are counted in halves; halves are exact in binary, so long sums do not
    // drift before they are turned into text.
    double boys = 0, girls = 0, enrolled = 0, absent = 0, tardies = 0;
    double in = 0, out = 0, inOutside = 0, outOutside = 0;
  };
  std::map<int, Sums> months;
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& r = rows[i];
    ASSERT_EQ(r.size(), 13u);
    // "1993-09" gives "09" and so 9. The year is dropped, and a month not met before starts from
    // zeros.
    Sums& s = months[std::stoi(r[2].substr(5))];
    s.boys += std::stod(r[3]);
    s.girls += std::stod(r[4]);
    s.enrolled += std::stod(r[5]);
    s.absent += std::stod(r[6]);
    s.tardies += std::stod(r[7]);
    s.in += std::stod(r[8]);
    s.out += std::stod(r[9]);
    s.inOutside += std::stod(r[10]);
    s.outOutside += std::stod(r[11]);
  }
  // August to June of the school year, and the July of its last days.
  ASSERT_EQ(months.size(), 12u);

  // The reports are called without a folder and work in the current one. The CSV rows were read
  // before this, while their path still held.
  ASSERT_EQ(::chdir("district"), 0);
  for (const auto& [month, s] : months) {
    SCOPED_TRACE("month " + std::to_string(month));
    // Without this, PrintedValue would find the label on the page of an earlier month.
    printer->bytes.clear();
    keys(MonthKeys(month));
    DistrictSummary();
    const std::string page = printer->bytes;
    EXPECT_EQ(PrintedValue(page, "Male Students for Month"), SumText(s.boys, 0));
    EXPECT_EQ(PrintedValue(page, "Female Students for Month"), SumText(s.girls, 0));
    EXPECT_EQ(PrintedValue(page, "District Monthly Enrollment Days"), SumText(s.enrolled, 1));
    EXPECT_EQ(PrintedValue(page, "District Monthly Absences"), SumText(s.absent, 1));
    EXPECT_EQ(PrintedValue(page, "District Monthly Tardies"), SumText(s.tardies, 0));
    EXPECT_EQ(PrintedValue(page, "Monthly Transfers In  [in-district]"), SumText(s.in, 0));
    EXPECT_EQ(PrintedValue(page, "Monthly Transfers Out [in-district]"), SumText(s.out, 0));
    EXPECT_EQ(PrintedValue(page, "Monthly Transfers In  [out-district]"), SumText(s.inOutside, 0));
    EXPECT_EQ(PrintedValue(page, "Monthly Transfers Out [out-district]"), SumText(s.outOutside, 0));

    // Each class's row against its line of the expanded report.
    printer->bytes.clear();
    // The keys are queued afresh, before the call, because this report asks for its month as well.
    keys(MonthKeys(month));
    ExpandedMonthlyReport(SystemToday());
    for (size_t i = 1; i < rows.size(); ++i) {
      const auto& r = rows[i];
      if (std::stoi(r[2].substr(5)) != month) continue;
      SCOPED_TRACE(r[0]);
      std::vector<std::string> line = PrintedClassLine(printer->bytes, r[0]);
      // Stops before the indexing below if the class was not printed, as the line is then empty.
      // Word 3 is left uncompared.
      ASSERT_EQ(line.size(), 7u);
      EXPECT_EQ(line[1], r[3]);  // boys
      EXPECT_EQ(line[2], r[4]);  // girls
      EXPECT_EQ(line[4], r[5]);  // enrollment days
      EXPECT_EQ(line[5], r[6]);  // absences
      EXPECT_EQ(line[6], r[12]); // average
    }
  }
}

// The database's view gives attendance.csv back row for row, and its
// tables hold each student's day once, as key and code.
TEST_F(SampleDistrictExportTest, SqliteViewOfAttendanceIsAttendanceCsv) {
  ASSERT_EQ(std::system((kSampleMaker + " district >/dev/null").c_str()), 0);
  const std::string err =
      test::RunCommand(kExport + " --sqlite district.db district 2>&1 >/dev/null; echo $?");
  if (err.find("built without SQLite") != std::string::npos) GTEST_SKIP() << err;
  ASSERT_EQ(err, "0\n");
  test::CsvRows csv = test::PythonCsvRows("district/export/attendance.csv");
  ASSERT_GT(csv.size(), 1000u);
  const std::string script =
      "import sqlite3, sys\n"
      "db = sqlite3.connect(sys.argv[1])\n"
      "for r in db.execute('SELECT * FROM attendance_rows'):\n"
      "    f = [str(r[0]), str(r[1]), r[2], r[3], r[4], r[5], r[6], '%.1f' % r[7], '%.1f' % r[8], str(r[9])]\n"
      "    sys.stdout.buffer.write(('\\x1f'.join(f) + '\\x1e').encode('utf-8'))\n";
  test::WriteFile("read_db.py", script);
  const test::CsvRows view = test::SeparatedRows(test::RunCommand("python3 read_db.py district.db"));
  ASSERT_EQ(view.size(), csv.size() - 1);
  for (size_t i = 0; i < view.size(); ++i) ASSERT_EQ(view[i], csv[i + 1]) << "row " << i + 1;
  EXPECT_EQ(test::RunCommand("python3 -c \"import sqlite3; print(sqlite3.connect('district.db')"
                             ".execute('SELECT count(*) FROM attendance').fetchone()[0])\""),
            std::to_string(csv.size() - 1) + "\n");
  // Nothing of the temporary file is left beside it.
  EXPECT_EQ(test::RunCommand("ls -a | grep -c rq-tmp; true"), "0\n");
}

// The database's library is opened only for --sqlite: the program starts
// without it, writes the CSV files where it does not load, and there
// --sqlite names what is missing and leaves no file behind.
TEST_F(SampleDistrictExportTest, TheCsvExportNeedsNoSqliteLibrary) {
  ASSERT_EQ(std::system((kSampleMaker + " district >/dev/null").c_str()), 0);
  // With this variable set, the Linux loader lists the libraries the program is linked to instead
  // of running it. grep -c exits with 1 when it counts 0, hence the closing true.
  EXPECT_EQ(test::RunCommand("LD_TRACE_LOADED_OBJECTS=1 " + kExport + " | grep -c sqlite; true"),
            "0\n");
  // Set in front of a command, the variable holds for that one run; the blank at the end keeps it
  // apart from the program's path.
  const std::string missing = "RQ_SQLITE_LIBRARY=/no/such/libsqlite3.so.0 ";
  EXPECT_EQ(test::RunCommand(missing + kExport + " district 2>&1 >/dev/null; echo $?"), "0\n");
  EXPECT_TRUE(test::Exists("district/export/attendance.csv"));
  const std::string err =
      test::RunCommand(missing + kExport + " --sqlite district.db district 2>&1 >/dev/null; echo $?");
  if (err.find("built without SQLite") != std::string::npos) GTEST_SKIP() << err;
  // The closing "1\n" is the exit status from echo, so message and status are checked together.
  EXPECT_EQ(err, "rq_export: --sqlite needs /no/such/libsqlite3.so.0, which cannot be loaded here\n1\n");
  EXPECT_FALSE(test::Exists("district.db"));
  EXPECT_EQ(test::RunCommand("ls -a . district/export | grep -c rq-tmp; true"), "0\n");
}

TEST_F(SampleDistrictExportTest, HelpAndABadCommandLine) {
  std::string help = test::RunCommand(kExport + " --help");
  EXPECT_NE(help.find("Usage: rq_export [--month MM] [--out FOLDER] [--sqlite FILE] [DATA_FOLDER]"), std::string::npos);
  EXPECT_EQ(ExitCode(std::system((kExport + " --help >/dev/null").c_str())), 0);
  // Only the error text is caught here; the exit status needs the second run below.
  std::string err = test::RunCommand(kExport + " --month 13 2>&1 >/dev/null");
  EXPECT_NE(err.find("rq_export: --month takes a month from 1 to 12"), std::string::npos) << err;
  EXPECT_EQ(ExitCode(std::system((kExport + " --month 13 2>/dev/null").c_str())), 1);
  // A refused command line must stop before any output folder is made.
  EXPECT_FALSE(test::Exists("export"));
}

}  // namespace
}  // namespace rq
