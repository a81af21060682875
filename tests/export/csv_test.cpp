// Fields as CSV readers expect them, and the command line.
#include "csv/csv.h"

#include <gtest/gtest.h>

#include "export/export_options.h"

namespace rq {
namespace {

// Checks three pieces of the export by tables of cases: the quoting of CSV fields and rows, the
// turning of code page 437 text into UTF-8, and the reading of command-line arguments into
// ExportOptions. Each test loops over its table and puts the failing input in the message. The
// cases share no state, since strings and options are made anew for each.
TEST(Csv, FieldsAreQuotedOnlyWhereTheyMustBe) {
  struct Case {
    const char* field;
    const char* written;
  } cases[] = {
      {"SMITH", "SMITH"},
      {"", ""},
      {" LEADING AND INNER  BLANKS", " LEADING AND INNER  BLANKS"},
      {"O'NEIL, JR", "\"O'NEIL, JR\""},
      {"12 \"OLD\" MILL RD", "\"12 \"\"OLD\"\" MILL RD\""},
      {"\"", "\"\"\"\""},
      {"TWO\r\nLINES", "\"TWO\r\nLINES\""},
      {"LF\nONLY", "\"LF\nONLY\""},
  };
  // A quote inside a field is doubled and the whole field wrapped, so a field that is one quote
  // comes out as four. Blanks alone, leading or inner, call for no quotes.
  for (const Case& c : cases) {
    std::string out;
    AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.written) << c.field;
  }
  std::string row;
  // The empty last field still has its comma before it, so the row ends in a comma, then carriage
  // return and line feed.
  AppendCsvRow(row, {"A", "B,C", ""});
  EXPECT_EQ(row, "A,\"B,C\",\r\n");
}

TEST(Csv, Cp437TextBecomesUtf8WithoutTrailingBlanks) {
  // The input is a std::string because the ANN case holds two zero bytes, at which a plain C
  // string would end.
  struct Case {
    std::string cp437;
    const char* utf8;
  } cases[] = {
      {"JOS\x90", "JOS\xC3\x89"},                            // É
      {"NI\xA5" "O  ", "NI\xC3\x91O"},                        // Ñ, blanks after it go
      {"M\x9ALLER", "M\xC3\x9CLLER"},                         // Ü
      {std::string("ANN\0\0", 5), "ANN"},                     // zero bytes are blanks
      {"  ", ""},
      {" FRONT", " FRONT"},
      {"\xE1", "\xC3\x9F"},                                   // ß
      {"\xB0", "\xE2\x96\x91"},                               // a three-byte glyph
      {"\xFF" "X", "\xC2\xA0X"},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvText(c.cp437), c.utf8) << c.cp437;
}

TEST(ExportOptions, CommandLines) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* data;
    const char* out;
    int month;
    bool help;
  } cases[] = {
      {{}, true, ".", "", 0, false},
      {{"/srv/rq"}, true, "/srv/rq", "", 0, false},
      {{"--month", "9", "--out", "/tmp/x", "d"}, true, "d", "/tmp/x", 9, false},
      {{"--month=09", "--out=o"}, true, ".", "o", 9, false},
      {{"d", "--month", "12"}, true, "d", "", 12, false},
      {{"--help"}, true, ".", "", 0, true},
      {{"--month", "13"}, false, "", "", 0, false},
      {{"--month", "0"}, false, "", "", 0, false},
      {{"--month", "Sep"}, false, "", "", 0, false},
      {{"--month"}, false, "", "", 0, false},
      {{"--out="}, false, "", "", 0, false},
      {{"--verbose"}, false, "", "", 0, false},
      {{"a", "b"}, false, "", "", 0, false},
  };
  for (const Case& c : cases) {
    ExportOptions o;
    std::string error;
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    ASSERT_EQ(ParseExportArguments(c.args, o, error), c.ok) << error;
    // A refused line must say why. The options are not compared then, so the remaining columns of
    // those cases are only fillers.
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(o.dataFolder, c.data);
    EXPECT_EQ(o.outFolder, c.out);
    EXPECT_EQ(o.month, c.month);
    EXPECT_EQ(o.help, c.help);
  }
}

// The byte-order mark: Windows' spreadsheets want it, Linux tools do not;
// either switch holds on both builds, the last one given deciding.
TEST(ExportOptions, ByteOrderMarkByTheSystemOrTheSwitch) {
  // The first case compares with the build's own constant, so it holds whichever default the
  // system has.
  struct Case {
    std::vector<std::string> args;
    bool mark;
  } cases[] = {
      {{}, kMarkUtf8Files},
      {{"--bom"}, true},
      {{"--no-bom"}, false},
      {{"--bom", "--no-bom"}, false},
  };
  for (const Case& c : cases) {
    ExportOptions o;
    std::string error;
    ASSERT_TRUE(ParseExportArguments(c.args, o, error)) << error;
    EXPECT_EQ(o.byteOrderMark, c.mark) << c.args.size();
  }
}

}  // namespace
}  // namespace rq
