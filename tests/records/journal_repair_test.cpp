// The journal as the next append finds it: a last line a killed writer
// left without its end, CR or LF line ends, a header a spreadsheet gave a
// BOM. Nothing in it is cut; every record there before is there after.
// And a journal that is not one to append to stops the change untouched.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "csv/csv_reader.h"
#include "records/journal.h"
#include "records/record_change.h"
#include "records/records_fixtures.h"

namespace rq {
namespace {

using test::ReadFile;
using test::WriteFile;

const JournalStamp kStamp{"T", "U", "M"};
const std::string kHead = "time,user,machine,procedure,file,slot,student,field,date,old,new";
const std::string kLine = "T,U,M,erase,A.GR1,,,file,,A.GR1,";
const std::string kNew = "T,U,M,erase,C.GR1,,,file,,C.GR1,\r\n";
const std::string kMark = "T,U,M,journal,.rq-journal.csv,,,torn line,,,the line above had no line end\r\n";

// The journal's records; with whole, each must be good CSV.
std::vector<std::vector<std::string>> Records(const std::string& text, bool whole = true) {
  std::vector<std::vector<std::string>> out;
  for (const CsvRecord& r : ReadCsvRecords(text)) {
    EXPECT_TRUE(!whole || r.problem.empty()) << "line " << r.line << ": " << r.problem;
    out.push_back(r.fields);
  }
  return out;
}

class JournalRepair : public test::RecordsTest {};

TEST_F(JournalRepair, TheNextAppendKeepsEveryLineThereAndEndsATornOne) {
  struct Case {
    const char* what;
    std::string was;   // the journal as the append finds it
    std::string adds;  // what goes on before the change's own line
  } cases[] = {
      {"CRLF", kHead + "\r\n" + kLine + "\r\n", ""},
      {"LF alone", kHead + "\n" + kLine + "\n", ""},
      {"CR alone: the LF makes it CRLF, no empty line", kHead + "\r" + kLine + "\r", "\n"},
      {"CR alone, last line torn", kHead + "\r" + kLine + "\rT,U,M,erase,B.G", "\r\n" + kMark},
      {"torn last line", kHead + "\r\n" + kLine + "\r\nT,U,M,erase,B.G", "\r\n" + kMark},
      {"torn inside a quoted name: the quote is closed",
       kHead + "\r\n" + kLine + "\r\nT,U,M,weekly update,A.GR1,3,\"O'NEIL, JO", "\"\r\n" + kMark},
      {"torn inside a letter", kHead + "\r\n" + kLine + "\r\nT,U,M,weekly update,A.GR1,3,JOS\xC3", "\r\n" + kMark},
      {"a header a spreadsheet saved with a BOM", "\xEF\xBB\xBF" + kHead + "\r\n" + kLine + "\r\n", ""},
      {"a header torn by the first writer is finished", "time,us", kHead.substr(7) + "\r\n"},
      {"a header without its end", kHead, "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(".rq-journal.csv", c.was);
    ASSERT_EQ(AppendJournal(".", kStamp, "erase", "C.GR1", {WholeFileLine("C.GR1", "")}), 0);
    const std::string now = ReadFile(".rq-journal.csv");
    EXPECT_EQ(now, c.was + c.adds + kNew);
    // Read as CSV, every record of before is there unchanged, the torn one
    // too, and the change's line is the last.
    auto before = Records(c.was, false), after = Records(now);
    ASSERT_GE(after.size(), before.size() + 1);
    for (size_t i = 0; i + 1 < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "record " << i;
    EXPECT_EQ(after.back(), Records(kNew).back());
    // And the one after finds it a journal like any other.
    ASSERT_EQ(AppendJournal(".", kStamp, "erase", "C.GR1", {WholeFileLine("C.GR1", "")}), 0);
    EXPECT_EQ(ReadFile(".rq-journal.csv"), now + kNew);
    ::unlink(".rq-journal.csv");
  }
}

TEST_F(JournalRepair, AJournalThatIsNotOneToAppendToStopsTheChangeAndIsLeftAsItIs) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another program's text", "Name;Date\r\nSMITH;12/01/26\r\n"},
      {"UTF-16", std::string("\xFF\xFEt\0i\0m\0e\0", 10)},
      {"Windows-1252 letters", kHead + "\r\n" + kLine + "\r\nT,U,M,weekly update,A.GR1,3,JOS\xC9,day code\r\n"},
      {"zeros a lost write left", kHead + "\r\n" + kLine + "\r\n" + std::string(64, '\0')},
  };
  WriteFile("SMITH.GR1", "old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(".rq-journal.csv", c.bytes);
    EXPECT_EQ(RecordChange({procedure_name::StudentData, "SMITH.GR1", {WholeFileLine("", "SMITH.GR1")}}, today),
              EILSEQ);
    EXPECT_EQ(ReadFile(".rq-journal.csv"), c.bytes);
  }
  keys({13});
  EXPECT_FALSE(RecordChangeOrSay({procedure_name::StudentData, "SMITH.GR1", {WholeFileLine("", "SMITH.GR1")}}));
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
}

#ifndef _WIN32
// A journal that is a link is never followed: on a shared folder another
// user could make it name any file of this one's.
TEST_F(JournalRepair, AJournalThatIsALinkAFifoOrASecondNameIsNotWrittenThrough) {
  const std::string other = dir + "/someone-elses.txt";
  WriteFile(other, kHead + "\r\n");
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a link to a file", [&] { ASSERT_EQ(::symlink(other.c_str(), ".rq-journal.csv"), 0); }},
      {"a link to no file", [&] { ASSERT_EQ(::symlink((dir + "/none").c_str(), ".rq-journal.csv"), 0); }},
      {"a second name of a file", [&] { ASSERT_EQ(::link(other.c_str(), ".rq-journal.csv"), 0); }},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(".rq-journal.csv", 0644), 0); }},
  };
  WriteFile("SMITH.GR1", "old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_NE(RecordChange({procedure_name::StudentData, "SMITH.GR1", {WholeFileLine("", "SMITH.GR1")}}, today), 0);
    EXPECT_EQ(ReadFile(other), kHead + "\r\n");
    EXPECT_FALSE(test::Exists(dir + "/none"));
    ::unlink(".rq-journal.csv");
  }
}
#endif

}  // namespace
}  // namespace rq
