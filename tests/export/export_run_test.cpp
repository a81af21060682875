// One export over hand-made folders: letters and quotes through a real CSV
// reader, damaged and missing files, and the safety of both folders.
#include "export/export_run.h"
#include "records/journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <map>

#include "export/export_fixtures.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "platform/files/unique_fd.h"

namespace rq {
namespace {

using test::CsvRows;
using test::CsvRowsOf;
using test::RowsOf;
using test::ExportResult;

// The files are compared without the byte-order mark the Windows build
// writes by default; its own test is below.
ExportOptions DataIn(const std::string& folder, int month = 0) {
  ExportOptions o;
  o.dataFolder = folder;
  o.month = month;
  o.byteOrderMark = false;
  return o;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// When a file was last written and, where the system keeps it, when its
// entry last changed.
std::string ChangeTimes(const std::string& path) {
#ifdef _WIN32
  return std::to_string(std::filesystem::last_write_time(path).time_since_epoch().count());
#else
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return "gone";
  return std::to_string(st.st_mtim.tv_nsec) + std::to_string(st.st_ctim.tv_sec);
#endif
}

// Every file of a folder (not its subfolders) with its bytes and change time.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.is_directory()) continue;
    const std::string path = e.path().string();
    files[e.path().filename().string()] = test::ReadFile(path) + "@" + ChangeTimes(path);
  }
  return files;
}

// Every name in a folder, hidden ones too, in order.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const SchoolCalendarTable kThreeDays = test::CalendarOfDates({"09/01/93", "09/02/93", "10/01/93"});

class ExportRunTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ::mkdir("data", 0755);
  }
};

TEST_F(ExportRunTest, LettersQuotesAndCommasSurviveARealCsvReader) {
  StudentRecord jose = test::PupilRecord("O'NEIL, JR", "JOS\x90", "ATC");
  jose.street.set("12 \"OLD\" MILL RD, APT 4");
  jose.city.set("MAPLE FALLS         ");  // padded to its capacity
  jose.parentName.set("ANA MU\xA5OZ");
  jose.phonePrefix.set("555");
  jose.phoneNumber.set("0142");
  test::WriteClassFile("data/QUOTE.GR2", {jose}, &kThreeDays);

  ExportResult r = test::ExportWith(DataIn("data"));
  ASSERT_EQ(r.code, kExportDone) << r.err;
  EXPECT_EQ(r.err, "");

  CsvRows students = CsvRowsOf("data/export/students.csv");
  ASSERT_EQ(students.size(), 2u);
  EXPECT_EQ(students[1],
            (std::vector<std::string>{"QUOTE.GR2", "gr2", "gr2 - seCond grade", "1", "O'NEIL, JR",
                                      "JOS\xC3\x89", "F", "12 \"OLD\" MILL RD, APT 4",
                                      "MAPLE FALLS", "", "555-0142", "ANA MU\xC3\x91OZ", "N"}));

  CsvRows attendance = CsvRowsOf("data/export/attendance.csv");
  ASSERT_EQ(attendance.size(), 4u);
  EXPECT_EQ(attendance[0], (std::vector<std::string>{"class_file", "slot", "last_name",
                                                     "first_name", "date", "day_code", "meaning",
                                                     "enrollment", "absence", "tardy"}));
  const char* dates[] = {"1993-09-01", "1993-09-02", "1993-10-01"};
  // The meanings come from the day-code table; one holds a comma.
  const char* codes[] = {"A", "T", "C"};
  const char* meanings[] = {"A.M. absence", "Tardy", "Parent conference, no school day"};
  const char* enrollment[] = {"1.0", "1.0", "0.0"};
  const char* absence[] = {"0.5", "0.0", "0.0"};
  const char* tardy[] = {"0", "1", "0"};
  for (size_t i = 0; i < 3; ++i) {
    const auto& row = attendance[i + 1];
    SCOPED_TRACE(dates[i]);
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(row[2], "O'NEIL, JR");
    EXPECT_EQ(row[3], "JOS\xC3\x89");
    EXPECT_EQ(row[4], dates[i]);
    EXPECT_EQ(row[5], codes[i]);
    EXPECT_EQ(row[6], meanings[i]);
    EXPECT_EQ(row[7], enrollment[i]);
    EXPECT_EQ(row[8], absence[i]);
    EXPECT_EQ(row[9], tardy[i]);
  }

  // Every line of every file ends with carriage return and line feed.
  for (const char* name : {"students.csv", "attendance.csv", "monthly.csv"}) {
    std::string bytes = test::ReadFile(std::string("data/export/") + name);
    size_t lf = std::count(bytes.begin(), bytes.end(), '\n');
    size_t crlf = 0;
    for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++crlf;
    EXPECT_EQ(lf, crlf) << name;
    EXPECT_GT(lf, 1u) << name;
  }
}

// With the mark every CSV file begins with it and is otherwise the same
// file.
TEST_F(ExportRunTest, TheByteOrderMarkBeginsEveryCsvFileAndNothingElseChanges) {
  test::WriteClassFile("data/SMITH.GR1", {test::PupilRecord("N\xA3\xA4" "EZ", "IN\x82S")},
                       &kThreeDays);
  ExportOptions plain = DataIn("data");
  plain.outFolder = "plain";
  ExportOptions marked = DataIn("data");
  marked.outFolder = "marked";
  marked.byteOrderMark = true;
  for (const ExportOptions& o : {plain, marked}) ASSERT_EQ(test::ExportWith(o).code, 0);
  for (const char* name :
       {"students.csv", "attendance.csv", "monthly.csv", "student_year.csv", "journal.csv"}) {
    SCOPED_TRACE(name);
    const std::string without = test::ReadFile(std::string("plain/") + name);
    EXPECT_NE(without.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(test::ReadFile(std::string("marked/") + name), "\xEF\xBB\xBF" + without);
  }
  EXPECT_NE(test::ReadFile("plain/students.csv").find("N\xC3\xBA\xC3\xB1" "EZ"), std::string::npos);
}

TEST_F(ExportRunTest, StudentsWithoutDayTalliesAndKindergartenHalfDays) {
  // A kindergarten counts a full day as one half; a student whose
  // attendance code is not "N" gets no day tallies, as in the reports.
  StudentRecord moved = test::PupilRecord("BELL", "BO", "FF");
  moved.attendanceCode.set("T");
  test::WriteClassFile("data/TOTS.GKA", {test::PupilRecord("ADAMS", "AL", "FA"), moved}, &kThreeDays);
  ExportResult r = test::ExportWith(DataIn("data"));
  ASSERT_EQ(r.code, kExportDone) << r.err;
  CsvRows attendance = CsvRowsOf("data/export/attendance.csv");
  ASSERT_EQ(attendance.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(attendance[1].begin() + 7, attendance[1].end()),
            (std::vector<std::string>{"0.5", "0.5", "0"}));
  EXPECT_EQ(std::vector<std::string>(attendance[2].begin() + 7, attendance[2].end()),
            (std::vector<std::string>{"0.5", "0.5", "0"}));
  EXPECT_EQ(std::vector<std::string>(attendance[4].begin() + 7, attendance[4].end()),
            (std::vector<std::string>{"0.0", "0.0", "0"}));
  CsvRows monthly = CsvRowsOf("data/export/monthly.csv");
  ASSERT_EQ(monthly.size(), 3u);  // September and October
  EXPECT_EQ(monthly[1], (std::vector<std::string>{"TOTS.GKA", "gkA", "1993-09", "0", "1", "1.0",
                                                  "1.0", "0", "0", "0", "0", "0", "0.0000"}));
  EXPECT_EQ(monthly[2][2], "1993-10");
}

TEST_F(ExportRunTest, TheJournalGoesOutAsJournalCsv) {
  test::WriteClassFile("data/TOTS.GKA", {test::PupilRecord("ADAMS", "AL", "FA")}, &kThreeDays);
  ExportResult r = test::ExportWith(DataIn("data"));
  ASSERT_EQ(r.code, kExportDone) << r.err;
  // No journal yet: its header alone.
  EXPECT_EQ(test::ReadFile("data/export/journal.csv"), JournalHeader());

  std::string journal = JournalHeader();
  journal += JournalRows({"2026-12-20T09:00:00+00:00", "clerk", "office"}, "weekly update", "TOTS.GKA",
                         {{"1", "ADAMS, AL", "day code", "09/01/93", " ", "F"}});
  test::WriteFile("data/.rq-journal.csv", journal);
  r = test::ExportWith(DataIn("data"));
  ASSERT_EQ(r.code, kExportDone) << r.err;
  EXPECT_EQ(test::ReadFile("data/export/journal.csv"), journal);
  CsvRows rows = CsvRowsOf("data/export/journal.csv");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][6], "ADAMS, AL");
}

TEST_F(ExportRunTest, MonthOptionKeepsOneMonthOfFigures) {
  test::WriteClassFile("data/A.GR1", {test::PupilRecord("ADAMS", "AL")}, &kThreeDays);
  for (int month : {10, 6}) {
    SCOPED_TRACE(month);
    ExportResult r = test::ExportWith(DataIn("data", month));
    ASSERT_EQ(r.code, kExportDone) << r.err;
    CsvRows monthly = CsvRowsOf("data/export/monthly.csv");
    // June has no entries in the calendar: no row.
    ASSERT_EQ(monthly.size(), month == 10 ? 2u : 1u);
    if (month == 10) {
      EXPECT_EQ(monthly[1][2], "1993-10");
    }
    // The attendance rows stay those of the whole calendar.
    EXPECT_EQ(CsvRowsOf("data/export/attendance.csv").size(), 4u);
  }
}

// The export only reads, so a class the procedures would refuse to change
// (read-only by its mode) is exported all the same.
TEST_F(ExportRunTest, ReadOnlyClassAndCalendarAreExported) {
  test::WriteClassFile("data/KEPT.GR1", {test::PupilRecord("ADAMS", "AL")}, &kThreeDays);
  ASSERT_EQ(::chmod("data/KEPT.GR1", 0444), 0);
  ASSERT_EQ(::chmod("data/KEPT.CR1", 0444), 0);
  ExportResult r = test::ExportWith(DataIn("data"));
  ASSERT_EQ(r.code, kExportDone) << r.err;
  EXPECT_EQ(RowsOf(CsvRowsOf("data/export/students.csv"), "KEPT.GR1").size(), 1u);
  EXPECT_EQ(RowsOf(CsvRowsOf("data/export/attendance.csv"), "KEPT.GR1").size(), 3u);
}

TEST_F(ExportRunTest, DamagedAndMissingFilesAreNamedAndTheRestIsWritten) {
  test::WriteClassFile("data/GOOD.GR1", {test::PupilRecord("ADAMS", "AL")}, &kThreeDays);
  test::WriteClassFile("data/SHORT.GR1", {test::PupilRecord("BAKER", "BO")}, &kThreeDays, 49);
  test::WriteClassFile("data/NOCAL.GR2", {test::PupilRecord("CARR", "CY")}, nullptr);
  test::WriteClassFile("data/BROKEN.GR3", {test::PupilRecord("DIAZ", "DI")}, nullptr);
  test::WriteFile("data/BROKEN.CR3", EncodeCalendar(kThreeDays).substr(0, 30));
#ifndef _WIN32  // Windows has no FIFOs
  test::WriteClassFile("data/PIPE.GR4", {test::PupilRecord("EVANS", "EVE")}, nullptr);
  ASSERT_EQ(::mkfifo("data/PIPE.CR4", 0644), 0);  // must not hang the export
  const int pipes = 1;
#else
  const int pipes = 0;
#endif

  ExportResult r = test::ExportWith(DataIn("data"));
  EXPECT_EQ(r.code, kExportIncomplete);
  EXPECT_TRUE(Contains(r.err, "rq_export: SHORT.GR1: incomplete class file (49 records), skipped\n"))
      << r.err;
  EXPECT_TRUE(Contains(r.err, "rq_export: NOCAL.GR2: no class calendar NOCAL.CR2; its students "
                              "have no attendance rows\n"))
      << r.err;
  EXPECT_TRUE(Contains(r.err, "BROKEN.GR3: damaged class calendar BROKEN.CR3 (2 records and a "
                              "partial one)"))
      << r.err;
  if (pipes) {
    EXPECT_TRUE(Contains(r.err, "PIPE.GR4: cannot read the class calendar PIPE.CR4: not an "
                                "ordinary file"))
        << r.err;
  }
  EXPECT_TRUE(Contains(r.err, "rq_export: " + std::to_string(3 + pipes) +
                                  " class files with problems (named above)\n"))
      << r.err;

  CsvRows students = CsvRowsOf("data/export/students.csv");
  EXPECT_EQ(students.size(), static_cast<size_t>(4 + pipes));
  EXPECT_TRUE(RowsOf(students, "SHORT.GR1").empty());
  EXPECT_EQ(RowsOf(students, "NOCAL.GR2").size(), 1u);
  CsvRows attendance = CsvRowsOf("data/export/attendance.csv");
  EXPECT_EQ(attendance.size(), 4u);
  EXPECT_EQ(RowsOf(attendance, "GOOD.GR1").size(), 3u);
  CsvRows monthly = CsvRowsOf("data/export/monthly.csv");
  EXPECT_EQ(monthly.size(), 3u);
  EXPECT_EQ(RowsOf(monthly, "GOOD.GR1").size(), 2u);
}

TEST_F(ExportRunTest, NoFolderNoOutput) {
  ExportResult r = test::ExportWith(DataIn("nowhere"));
  EXPECT_EQ(r.code, kExportFailed);
  EXPECT_EQ(r.err, "rq_export: no data folder nowhere: No such file or directory\n");
  EXPECT_FALSE(test::Exists("nowhere"));

  test::WriteFile("plain", "a file");
  r = test::ExportWith(DataIn("plain"));
  EXPECT_EQ(r.code, kExportFailed);
  EXPECT_EQ(r.err, "rq_export: plain is not a folder\n");
}

TEST_F(ExportRunTest, DataFolderIsOnlyReadAndAFailedWriteKeepsTheLastExport) {
  test::WriteClassFile("data/A.GR1", {test::PupilRecord("ADAMS", "AL")}, &kThreeDays);
  ::chmod("data/A.GR1", 0444);  // read-only class files are read all the same
  const auto before = Snapshot("data");
  ASSERT_EQ(test::ExportWith(DataIn("data")).code, kExportDone);
  EXPECT_EQ(Snapshot("data"), before);
  EXPECT_EQ(NamesIn("data/export"),
            (std::vector<std::string>{"attendance.csv", "journal.csv", "monthly.csv", "student_year.csv", "students.csv"}));
  const auto exported = Snapshot("data/export");

  // The output folder may not be the data folder itself.
  ExportOptions same = DataIn("data");
  same.outFolder = "./data/";
  ExportResult r = test::ExportWith(same);
  EXPECT_EQ(r.code, kExportFailed);
  EXPECT_TRUE(Contains(r.err, "is the data folder")) << r.err;
  EXPECT_EQ(Snapshot("data"), before);

  // An output folder that cannot be made.
  ExportOptions onFile = DataIn("data");
  onFile.outFolder = "data/A.GR1/out";
  r = test::ExportWith(onFile);
  EXPECT_EQ(r.code, kExportFailed);
  EXPECT_TRUE(Contains(r.err, "rq_export: cannot make the output folder data/A.GR1/out")) << r.err;

  // A write that fails half way (a file size limit stands in for a full
  // disk; Windows has none, so there the writes fail at the seam): the
  // export of before stays whole, no temporary file is left.
  for (int s = 2; s <= 40; ++s) {
    ::chmod("data/A.GR1", 0644);
    test::WriteClassFile("data/A.GR1", std::vector<StudentRecord>(static_cast<size_t>(s),
                                                                  test::PupilRecord("ADAMS", "AL")),
                         &kThreeDays);
  }
#ifdef _WIN32
  SetFileOperationSeam([](FileOperation op, const std::string&) {
    return op == FileOperation::Write ? ENOSPC : 0;
  });
  r = test::ExportWith(DataIn("data"));
  SetFileOperationSeam(nullptr);
#else
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 2000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  r = test::ExportWith(DataIn("data"));
  ::setrlimit(RLIMIT_FSIZE, &old);
#endif
  EXPECT_EQ(r.code, kExportFailed);
  EXPECT_TRUE(Contains(r.err, "rq_export: cannot write data/export/")) << r.err;
  EXPECT_EQ(Snapshot("data/export"), exported);
  EXPECT_EQ(NamesIn("data/export"),
            (std::vector<std::string>{"attendance.csv", "journal.csv", "monthly.csv", "student_year.csv", "students.csv"}));
}

#ifndef _WIN32
// Another process holding a file as a writer does while it writes: a plain
// temporary file under the program's mark, or a database under the
// SQLite library's own lock. Gone with the holder.
struct Holder {
  pid_t pid = -1;
  Holder(const std::string& path, bool database) {
    const std::string ready = path + ".ready";
    pid = ::fork();
    if (pid == 0) {
      if (database) {
        const std::string script = "import sqlite3, time\n"
                                   "c = sqlite3.connect('" + path + "', isolation_level=None)\n"
                                   "c.execute('PRAGMA locking_mode=EXCLUSIVE')\n"
                                   "c.execute('BEGIN')\n"
                                   "c.execute('CREATE TABLE t(a)')\n"
                                   "open('" + ready + "', 'w').close()\n"
                                   "time.sleep(60)\n";
        ::execlp("python3", "python3", "-c", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
      UniqueFd mark = MarkBeingWritten(fd);
      test::WriteFile(ready, "");
      ::pause();
      _exit(0);
    }
    for (int i = 0; i < 500 && !test::Exists(ready); ++i) ::usleep(10000);
    ::unlink(ready.c_str());
  }
  ~Holder() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

// The temporary files a killed export left beside its output and beside
// its database go with the next export; those another export is writing
// stay.
TEST_F(ExportRunTest, TemporaryFilesOfAKilledExportGoWithTheNextOne) {
  test::WriteClassFile("data/A.GR1", {test::PupilRecord("ADAMS", "AL")}, &kThreeDays);
  ASSERT_EQ(::mkdir("out", 0755), 0);
  ASSERT_EQ(::mkdir("db", 0755), 0);
  const std::string leftOut = "out/" + std::string(kTempPrefix) + "4242-77",
                    leftDb = "db/" + std::string(kTempPrefix) + "4242-district.db",
                    heldOut = "out/" + std::string(kTempPrefix) + "4343-78",
                    heldDb = "db/" + std::string(kTempPrefix) + "4343-district.db",
                    data = "data/" + std::string(kTempPrefix) + "4242-79";
  for (const std::string& f : {leftOut, leftDb, data}) test::WriteFile(f, "left by a kill");
  Holder writing(heldOut, false), database(heldDb, true);
  ASSERT_TRUE(test::Exists(heldDb));
  ExportOptions o = DataIn("data");
  o.outFolder = "out";
  o.sqlite = "db/district.db";
  ExportResult r = test::ExportWith(o);
  if (Contains(r.err, "SQLite") || Contains(r.err, "cannot be loaded")) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.code, kExportDone) << r.err;
  EXPECT_FALSE(test::Exists(leftOut));
  EXPECT_FALSE(test::Exists(leftDb));
  EXPECT_TRUE(test::Exists(heldOut));
  EXPECT_TRUE(test::Exists(heldDb));
  // The data folder is only read: its own are the program's to sweep.
  EXPECT_TRUE(test::Exists(data));
  EXPECT_TRUE(test::Exists("db/district.db"));
}
#endif

// The files are flushed together and put in place only when every flush
// went well: one that fails, whichever it is, leaves every file of the
// last export as it was.
TEST_F(ExportRunTest, AFailedFlushOfOneFileKeepsEveryFileOfTheLastExport) {
  test::WriteClassFile("data/A.GR1", {test::PupilRecord("ADAMS", "AL")}, &kThreeDays);
  ASSERT_EQ(test::ExportWith(DataIn("data")).code, kExportDone);
  const auto exported = Snapshot("data/export");
  test::WriteClassFile("data/A.GR1", {test::PupilRecord("ADAMS", "AL"), test::PupilRecord("BAKER", "BO")},
                       &kThreeDays);
  for (int failing : {0, 2, 4}) {
    SCOPED_TRACE("failing flush " + std::to_string(failing));
    std::atomic<int> flushes{0};
    SetFileOperationSeam([&](FileOperation op, const std::string& path) {
      const bool temporary = path.find(kTempPrefix) != std::string::npos;
      return op == FileOperation::Flush && temporary && flushes++ == failing ? EIO : 0;
    });
    const ExportResult r = test::ExportWith(DataIn("data"));
    SetFileOperationSeam(nullptr);
    EXPECT_EQ(r.code, kExportFailed);
    EXPECT_TRUE(Contains(r.err, "rq_export: cannot write data/export/")) << r.err;
    EXPECT_TRUE(Snapshot("data/export") == exported) << "a file of the export was put in place";
    EXPECT_EQ(NamesIn("data/export"),
              (std::vector<std::string>{"attendance.csv", "journal.csv", "monthly.csv", "student_year.csv",
                                        "students.csv"}));
  }
  ASSERT_EQ(test::ExportWith(DataIn("data")).code, kExportDone);
  EXPECT_FALSE(Snapshot("data/export") == exported);
}

TEST_F(ExportRunTest, ProgressLineAfterASecondOfWork) {
  for (const char* name : {"data/A.GR1", "data/B.GR1", "data/C.GR1", "data/D.GR1"})
    test::WriteClassFile(name, {test::PupilRecord("ADAMS", "AL")}, &kThreeDays);
  // A quick run says nothing while it works.
  ExportResult quick = test::ExportWith(DataIn("data"), 0.1);
  EXPECT_EQ(quick.err, "");
  // Each class taking 0.6 seconds: a line once a second, from the first on.
  ExportResult slow = test::ExportWith(DataIn("data"), 0.6);
  EXPECT_EQ(slow.code, kExportDone);
  EXPECT_EQ(slow.err,
            "rq_export: 2 of 4 classes read\nrq_export: 4 of 4 classes read\n"
            "rq_export: flushing the files to disk\n");
}

}  // namespace
}  // namespace rq
