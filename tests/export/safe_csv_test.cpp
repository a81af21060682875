// CSV that is safe to open: texts a spreadsheet would run are guarded, file
// names that are not UTF-8 go out as their letters, and every class file
// the export cannot read is named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "csv/csv.h"
#include "csv/text_encoding.h"
#include "export/export_fixtures.h"

namespace rq {
namespace {

using test::CsvRowsOf;

const SchoolCalendarTable kTwoDays = test::CalendarOfDates({"09/01/26", "09/02/26"});

ExportOptions DataIn(const std::string& folder) {
  ExportOptions o;
  o.dataFolder = folder;
  o.byteOrderMark = false;  // the Windows build's default; compared without it
  return o;
}

TEST(FormulaGuard, TextsAreGuardedAndTheGuardComesOffAgain) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTAB", "'\tTAB"},
      {"\rCR", "\"'\rCR\""},
      {"'=X", "''=X"},  // a typed apostrophe survives the round trip
      {"O'NEIL", "O'NEIL"},
      {"A=B", "A=B"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCsvField(out, c.text);
    EXPECT_EQ(out, c.written) << c.text;
    std::string unquoted = out;
    if (!unquoted.empty() && unquoted[0] == '"') {
      unquoted = unquoted.substr(1, unquoted.size() - 2);
      for (size_t at; (at = unquoted.find("\"\"")) != std::string::npos;) unquoted.erase(at, 1);
    }
    EXPECT_EQ(WithoutFormulaGuard(unquoted), c.text) << c.text;
  }
  // Numbers go out as they are, a negative one too.
  std::string number;
  AppendCsvNumber(number, "-1.5");
  EXPECT_EQ(number, "-1.5");
  // A field nobody guarded keeps its apostrophe.
  EXPECT_EQ(WithoutFormulaGuard("'NEIL"), "'NEIL");
}

TEST(ShownText, NoControlByteReachesATerminal) {
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {
      {"SMITH.GR1", "SMITH.GR1"},
      {"ESC\x1b[2J.GR1", "ESC\\x1B[2J.GR1"},
      {"CSI\xC2\x9B" "2J.GR1", "CSI\\xC2\\x9B2J.GR1"},  // a C1 control in UTF-8
      {"M\x9ALLER.GR1", "M\xC3\x9CLLER.GR1"},              // not UTF-8: its letters
      {"JOS\xC3\x89.GR1", "JOS\xC3\x89.GR1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.name), c.shown) << c.name;
}

class SafeCsvTest : public test::ScreenTest {};

TEST_F(SafeCsvTest, AFormulaTypedAsANameIsWrittenBehindAnApostrophe) {
  ::mkdir("data", 0755);
  test::WriteClassFile("data/A.GR1", {test::PupilRecord("ADAMS", "=HYPERLINK(\"x\")")}, &kTwoDays);
  ASSERT_EQ(test::ExportWith(DataIn("data")).code, kExportDone);
  // The first name's column in each file.
  const std::pair<const char*, size_t> files[] = {
      {"students.csv", 5}, {"attendance.csv", 3}, {"student_year.csv", 4}};
  for (const auto& [file, column] : files) {
    SCOPED_TRACE(file);
    auto rows = CsvRowsOf(std::string("data/export/") + file);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][column], "'=HYPERLINK(\"x\")");
  }
  EXPECT_NE(test::ReadFile("data/export/students.csv").find("ADAMS,\"'=HYPERLINK(\"\"x\"\")\","),
            std::string::npos);
}

TEST_F(SafeCsvTest, AFileNameThatIsNotUtf8IsWrittenAsItsLetters) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names are Unicode: no name holds a code page's raw byte";
#endif
  ::mkdir("data", 0755);
  // "MÜLLER.GR1" with Ü as the code page's byte 0x9A, as a DOS disk holds it.
  test::WriteClassFile("data/M\x9ALLER.GR1", {test::PupilRecord("ADAMS", "AL")}, &kTwoDays);
  ASSERT_EQ(test::ExportWith(DataIn("data")).code, kExportDone);
  for (const char* file : {"students.csv", "attendance.csv", "monthly.csv", "student_year.csv"}) {
    SCOPED_TRACE(file);
    const std::string path = std::string("data/export/") + file;
    EXPECT_TRUE(IsUtf8(test::ReadFile(path)));
    auto rows = CsvRowsOf(path);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "M\xC3\x9CLLER.GR1");
  }
}

TEST_F(SafeCsvTest, EveryClassFileThatCannotBeReadIsNamed) {
  ::mkdir("data", 0755);
  test::WriteClassFile("data/GOOD.GR1", {test::PupilRecord("ADAMS", "AL")}, &kTwoDays);
  ASSERT_EQ(::mkdir("data/FOLDER.GR2", 0755), 0);
  std::vector<std::string> lines = {"rq_export: FOLDER.GR2: a folder, not a class file, skipped\n"};
#ifndef _WIN32  // FIFOs, and links that need rights a Windows user seldom has
  ASSERT_EQ(::mkfifo("data/PIPE.GR1", 0644), 0);
  ASSERT_EQ(::symlink("GONE.GR3", "data/DANGLING.GR3"), 0);
  ASSERT_EQ(::symlink("LOOP.GR4", "data/LOOP.GR4"), 0);
  ASSERT_EQ(::symlink("ESC\x1b[2J.GR5", "data/ESC\x1b[2J.GR5"), 0);
  lines.insert(lines.end(),
               {"rq_export: PIPE.GR1: a FIFO, not a class file, skipped\n",
                "rq_export: DANGLING.GR3: a link to nothing, not a class file, skipped\n",
                "rq_export: LOOP.GR4: a link that loops, not a class file, skipped\n",
                "rq_export: ESC\\x1B[2J.GR5: a link that loops, not a class file, skipped\n"});
#endif
  test::ExportResult r = test::ExportWith(DataIn("data"));
  EXPECT_EQ(r.code, kExportIncomplete);
  for (const std::string& line : lines) EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  const std::string count = std::to_string(lines.size()) + (lines.size() == 1 ? " class file" : " class files");
  EXPECT_NE(r.err.find("rq_export: " + count + " with problems"), std::string::npos) << r.err;
  // The readable class is written all the same.
  EXPECT_EQ(test::RowsOf(CsvRowsOf("data/export/students.csv"), "GOOD.GR1").size(), 1u);
}

}  // namespace
}  // namespace rq
