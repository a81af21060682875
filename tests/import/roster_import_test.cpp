// Rosters in: the preview's text, every refusal with its line, column and
// reason, the class files' bytes after --apply, a held class, new classes
// and the encodings a spreadsheet saves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "import/class_store.h"
#include "import/import_fixtures.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_names.h"

namespace rq {
namespace {

using test::Contains;
using test::ImportText;
using test::Pupil;

// Feeds roster text to the import and checks the report, the exit code and the class files it
// leaves. Most tests go through ImportText, which saves the text as in.csv and runs a preview or,
// with its second argument true, an apply; comparing the files' bytes before and after shows what
// was written. One test calls CreateImportedClass directly, because it has to alter the folder
// between the reading of the names and the creation of the class. These three days serve both as
// the calendar of SMITH.GR1 and as the master calendar FALL26.CAL.
const SchoolCalendarTable kDays = test::CalendarOfDates({"09/01/26", "09/02/26", "09/03/26"});

class RosterImportTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ::mkdir("data", 0755);
    // The two students take slots 1 and 2, so slot 3 is the first free one in the tests below.
    // Pupil gives both the street 1 MAIN ST and no phone, and a row repeating these reports no
    // change for them.
    test::WriteClassFile("data/SMITH.GR1", {Pupil("ADAMS", "AL", "M"), Pupil("BAKER", "BO")}, &kDays);
    test::WriteCalendarFile("data/FALL26.CAL", kDays);
  }
};

constexpr const char* kHeader = "class_file,last_name,first_name,sex,street,phone\r\n";

TEST_F(RosterImportTest, PreviewSaysPerClassWhatWouldChangeAndWritesNothing) {
  const std::string before = test::ReadFile("data/SMITH.GR1");
  // Class files and students are found whatever the case of their letters, but a name spelled in
  // another case is still a change to the stored name. The quoted street holds a comma, which must
  // not split the field.
  test::ImportResult r = ImportText(std::string(kHeader) +
                                    "SMITH.GR1,Adams,Al,M,1 MAIN ST,\r\n"
                                    "SMITH.GR1,COLE,CY,M,\"9 OAK, APT 2\",555-0142\r\n"
                                    "smith.gr1,baker,bo,F,2 ELM ST,\r\n");
  EXPECT_EQ(r.code, kImportDone) << r.err;
  EXPECT_EQ(r.out,
            "rq_import: in.csv read as UTF-8, 3 lines after the header\n"
            "SMITH.GR1: 1 to add, 2 to change, 0 unchanged, 0 not in the file (kept)\n"
            "  add: COLE, CY (line 3)\n"
            "  change: Adams, Al (line 2): first_name \"AL\" -> \"Al\"; last_name \"ADAMS\" -> \"Adams\"\n"
            "  change: baker, bo (line 4): first_name \"BO\" -> \"bo\"; last_name \"BAKER\" -> \"baker\"; "
            "street \"1 MAIN ST\" -> \"2 ELM ST\"\n"
            "rq_import: 1 to add, 2 to change, 0 unchanged, 0 not in the file (kept), 0 lines refused\n"
            "rq_import: nothing written (a preview); --apply writes it\n");
  EXPECT_EQ(test::ReadFile("data/SMITH.GR1"), before);
}

TEST_F(RosterImportTest, EveryRefusalNamesItsLineColumnAndReason) {
  std::vector<StudentRecord> fifty;
  // All 50 slots are filled, with FULL100 to FULL149, so that one more student finds no room.
  for (int i = 0; i < kRosterSlots; ++i) fifty.push_back(Pupil("FULL" + std::to_string(100 + i), "X"));
  test::WriteClassFile("data/FULL.GR2", fifty, &kDays);
  struct Case {
    const char* line;
    const char* refusal;
  } cases[] = {
      {"SMITH.GR9,ZED,ZOE,F,,", "column 1 (class_file): unknown grade"},
      {"FULL.GR2,NEW,NED,M,,", "column 2 (last_name): the class already holds 50 students"},
      {"SMITH.GR1,ZED,ZOE,F,1234567890123456789012345678901,",
       "column 5 (street): 31 letters, wider than its 30 (nothing is cut)"},
      {"SMITH.GR1,ZED,\xE2\x82\xAC" "URO,F,,", "column 3 (first_name): the letter \xE2\x82\xAC"},
      {"SMITH.GR1,ADAMS,AL,M,,\r\nSMITH.GR1,adams,al,M,,",
       "column 2 (last_name): a duplicate student: \"adams, al\" is also on line"},
      {"SMITH.GR1,ZED,ZOE,X,,", "column 4 (sex): the sex must be M or F, not \"X\""},
      {"SMITH.GR1,ZED,ZOE,F,,5550-142", "column 6 (phone): \"5550-142\" is no phone number"},
      {"SMITH.GR1,\"ZED\"X,ZOE,F,,", "column 2: not CSV: text after the closing quote"},
      {"SMITH.GR1,ZED,ZOE,F", ": 4 fields where the header has 6"},
      {"OTHER.GR1,ZED,ZOE,F,,", "OTHER.GR1 is no class file of the data folder; --calendar NAME.CAL creates it"},
      {"SMITH.GR1,,ZOE,F,,", "column 2 (last_name): no last name"},
  };
  // Each case is a preview with one fault, and that is enough for kImportRefused. As nothing is
  // written, no case changes the class for the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::ImportResult r = ImportText(std::string(kHeader) + c.line + "\r\n");
    EXPECT_EQ(r.code, kImportRefused);
    EXPECT_TRUE(Contains(r.out, "  refused: line ")) << r.out;
    EXPECT_TRUE(Contains(r.out, c.refusal)) << r.out;
  }
  // The file's own text reaches the terminal without its control bytes.
  test::ImportResult escaped = ImportText("class,grade,last_name,first_name\r\nSMITH,g\x1b[2J,ZED,ZOE\r\n");
  // The escape byte is shown as the four characters \x1B, while the printable [2J after it stays
  // as it is. The check below makes sure that the raw byte appears nowhere else in the output
  // either.
  EXPECT_TRUE(Contains(escaped.out, "column 2 (grade): unknown grade \"g\\x1B[2J\"")) << escaped.out;
  EXPECT_EQ(escaped.out.find('\x1b'), std::string::npos);

  // A header without the names every line needs stops before any line.
  test::ImportResult r = ImportText("class_file,first_name\r\nSMITH.GR1,AL\r\n");
  // A bad header ends the run with kImportFailed and a message on the error stream, unlike a
  // refused line, which is reported in the normal output with kImportRefused.
  EXPECT_EQ(r.code, kImportFailed);
  EXPECT_EQ(r.err, "rq_import: in.csv: the header needs a last_name column\n");
}

TEST_F(RosterImportTest, ApplyWritesTheClassAsTheStudentFormWouldAndTwiceChangesNothing) {
  const std::string roster = std::string(kHeader) +
                             "SMITH.GR1,BAKER,BO,F,2 ELM ST,\r\n"
                             "SMITH.GR1,ABBOT,ANN,F,3 FIR ST,555-0142\r\n";
  test::ImportResult r = ImportText(roster, true);
  EXPECT_EQ(r.code, kImportDone) << r.out;
  EXPECT_TRUE(Contains(r.out, "rq_import: 1 class written, 0 created, 0 skipped\n")) << r.out;

  // The new student takes the first free slot as the form stores it, then
  // the class is sorted by last name as after every saved form.
  ClassRosterTable expected = test::ClassOf({Pupil("ADAMS", "AL", "M"), Pupil("BAKER", "BO")});
  expected[2].street.set("2 ELM ST");
  // This refers to slot 3 and not to a student, so its fields must all be set before the swaps
  // below move ABBOT to slot 1.
  StudentRecord& added = expected[3];
  added.firstName.set("ANN");
  added.lastName.set("ABBOT");
  added.sex.set("F");
  added.street.set("3 FIR ST");
  // A new student also gets values for columns the header lacks: an empty city and parent name,
  // bus route NONE and attendance code N.
  added.city.set("");
  added.busRoute.set("NONE");
  // The one phone column fills two fields: 555-0142 is split at the hyphen into 555 and 0142.
  added.phonePrefix.set("555");
  added.phoneNumber.set("0142");
  added.attendanceCode.set("N");
  added.parentName.set("");
  std::swap(expected[1], expected[3]);  // ABBOT, BAKER, ADAMS ...
  std::swap(expected[2], expected[3]);  // ... ABBOT, ADAMS, BAKER
  EXPECT_EQ(test::ReadFile("data/SMITH.GR1"), test::ClassBytes(expected));
  // Its backup and journal lines were written first.
  EXPECT_TRUE(Contains(test::ReadFile("data/.rq-journal.csv"), ",import,SMITH.GR1,1,\"ABBOT, ANN\",street,,"));

  const std::string once = test::ReadFile("data/SMITH.GR1");
  r = ImportText(roster, true);
  // BAKER and ABBOT now match their rows. ADAMS has no row, and a student missing from the roster
  // is kept and not deleted.
  EXPECT_TRUE(Contains(r.out, "rq_import: 0 to add, 0 to change, 2 unchanged, 1 not in the file (kept)")) << r.out;
  EXPECT_TRUE(Contains(r.out, "rq_import: 0 classes written")) << r.out;
  EXPECT_EQ(test::ReadFile("data/SMITH.GR1"), once);
}

TEST_F(RosterImportTest, AHeldClassIsSkippedAndTheOthersAreWritten) {
  test::WriteClassFile("data/JONES.GR2", {Pupil("DUNN", "DI")}, &kDays);
  const std::string smith = test::ReadFile("data/SMITH.GR1");
  // The lock has to be taken before the import starts and is still held when it ends, so the
  // import cannot get at SMITH.GR1 at any point.
  FileLock other;  // another copy of the program, editing SMITH.GR1
  // An assertion, since without the lock the rest of the test would show nothing about a held
  // class.
  ASSERT_EQ(other.lock("data/SMITH.GR1"), FileLock::Result::Held);
  test::ImportResult r = ImportText(std::string(kHeader) +
                                    "SMITH.GR1,COLE,CY,M,,\r\n"
                                    "JONES.GR2,EVANS,EVE,F,,\r\n",
                                    true);
  // One skipped class is enough for kImportRefused, although JONES.GR2 was written.
  EXPECT_EQ(r.code, kImportRefused);
  EXPECT_TRUE(Contains(r.out, "SMITH.GR1: skipped: File in use by another user - try again later \n")) << r.out;
  EXPECT_TRUE(Contains(r.out, "rq_import: 1 class written, 0 created, 1 skipped\n")) << r.out;
  EXPECT_EQ(test::ReadFile("data/SMITH.GR1"), smith);
  EXPECT_EQ(test::ClassInFile("data/JONES.GR2")[2].lastName.str(), "EVANS");
}

TEST_F(RosterImportTest, ANewClassComesFromTheMasterCalendarWithBothFiles) {
  const std::string roster = "class,grade,last_name,first_name,sex\nnew1,GR3,LANE,LOU,M\n";
  // Without a calendar the unknown class is refused. The second run differs in naming one, and in
  // applying.
  test::ImportResult r = ImportText(roster);
  EXPECT_TRUE(Contains(r.out, "new1.GR3 is no class file of the data folder; --calendar NAME.CAL creates it"))
      << r.out;
  // The calendar is given in small letters and still finds FALL26.CAL; the report repeats it as
  // given, whereas the new class name is put in capitals.
  r = ImportText(roster, true, "fall26.cal");
  EXPECT_EQ(r.code, kImportDone) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "NEW1.GR3 (new, from fall26.cal): 1 to add")) << r.out;
  // The class calendar takes the class file's name with GR3 turned into CR3 and is a byte for byte
  // copy of the master.
  EXPECT_EQ(test::ReadFile("data/NEW1.CR3"), test::ReadFile("data/FALL26.CAL"));
  ClassRosterTable created = test::ClassInFile("data/NEW1.GR3");
  // The file holds every slot from the start, though only one student is in it. Slots 2 and 50
  // stand for the free ones, which are alike, with one blank code for each of the three days.
  EXPECT_EQ(created.RecordCount, kRosterSlots);
  EXPECT_EQ(created[1].lastName.str(), "LANE");
  EXPECT_EQ(created[2], created[50]);
  EXPECT_EQ(created[2].dayCodes.str(), "   ");  // the calendar's codes, as Create Empty Class gives them
}

// Two runs creating one class: this run read the folder's names before
// the other run made its files (or, in the first case, only its calendar),
// so it still takes the class for new. What the other run made stays as it
// made it, and this run says so.
TEST_F(RosterImportTest, AClassMadeMeanwhileByAnotherRunIsNotWrittenOver) {
  struct Case {
    const char* name;
    bool calendarListed;  // the other run's calendar was there when the names were read
    bool otherMadeClass;  // else only its calendar so far
    const char* refusal;
  };
  const Case cases[] = {
      {"its class after the names were read", true, true, "made meanwhile by another run; nothing created"},
      {"both files after the names were read", false, true,
       "its class calendar was made or changed meanwhile by another run; nothing created"},
      {"its calendar only, after the names were read", false, false,
       "its class calendar was made or changed meanwhile by another run; nothing created"},
  };
  const std::string master = test::ReadFile("data/FALL26.CAL");
  const SchoolCalendarTable otherDays = test::CalendarOfDates({"01/04/27", "01/05/27"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.calendarListed) test::WriteCalendarFile("data/NEW1.CR3", otherDays);
    const FolderNames names = ReadFolderNames("data");
    test::WriteCalendarFile("data/NEW1.CR3", otherDays);
    const std::string otherCalendar = test::ReadFile("data/NEW1.CR3");
    if (c.otherMadeClass) test::WriteClassFile("data/NEW1.GR3", {Pupil("OTHER", "OLA")}, &otherDays);
    const std::string otherClass = c.otherMadeClass ? test::ReadFile("data/NEW1.GR3") : "";

    ClassRosterTable roster = NewClassRoster(kDays);
    roster[1] = Pupil("LANE", "LOU", "M");
    EXPECT_EQ(CreateImportedClass(names, "data/NEW1.GR3", master, roster, {}), c.refusal);
    // Refused before a line was journaled.
    EXPECT_FALSE(test::Exists("data/.rq-journal.csv"));
    EXPECT_TRUE(test::ReadFile("data/NEW1.CR3") == otherCalendar) << "the other run's calendar was written over";
    if (c.otherMadeClass)
      EXPECT_TRUE(test::ReadFile("data/NEW1.GR3") == otherClass) << "the other run's class was written over";
    else EXPECT_FALSE(test::Exists("data/NEW1.GR3"));
    std::remove("data/NEW1.CR3");
    std::remove("data/NEW1.GR3");
  }
}

// A master calendar named by a path of its own is read there, not looked
// for under the data folder, whichever separator the system writes.
TEST_F(RosterImportTest, AMasterCalendarOutsideTheDataFolderIsReadWhereItIs) {
  ::mkdir("cals", 0755);
  test::WriteCalendarFile("cals/SPRING.CAL", kDays);
  // The joined path is used both as the option and in the expected report, so the test holds with
  // either separator.
  const std::string calendar = JoinPath("cals", "SPRING.CAL");
  test::ImportResult r =
      ImportText("class,grade,last_name,first_name,sex\nnew1,GR3,LANE,LOU,M\n", true, calendar);
  EXPECT_EQ(r.code, kImportDone) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "NEW1.GR3 (new, from " + calendar + "): 1 to add")) << r.out;
  EXPECT_EQ(test::ReadFile("data/NEW1.CR3"), test::ReadFile("cals/SPRING.CAL"));
}

TEST_F(RosterImportTest, EncodingsAndLineEndsOfSpreadsheets) {
  struct Case {
    std::string bytes;
    const char* encoding;
  } cases[] = {
      {"last_name,first_name,class_file,sex\nM\xC3\x9CLLER,JOS\xC3\x89,SMITH.GR1,M\n", "UTF-8,"},
      {"\xEF\xBB\xBFlast_name,first_name,class_file,sex\r\nM\xC3\x9CLLER,JOS\xC3\x89,SMITH.GR1,M\r\n",
       "UTF-8 with a byte-order mark,"},
      {"LAST_NAME,First_Name,CLASS_FILE,Sex\r\nM\xDCLLER,JOS\xC9,SMITH.GR1,M\r\n",
       "Windows-1252 (not valid UTF-8),"},
  };
  // The three texts carry the same student, so the add line is the same UTF-8 each time. In the
  // last one the byte DC would start a two-byte UTF-8 letter, but the L after it cannot continue
  // one, so the text is read as Windows-1252, where DC is Ü. In the second, the byte-order mark
  // must be taken off before the first column can match last_name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    test::ImportResult r = ImportText(c.bytes);
    EXPECT_TRUE(Contains(r.out, std::string("read as ") + c.encoding)) << r.out;
    EXPECT_TRUE(Contains(r.out, "  add: M\xC3\x9CLLER, JOS\xC3\x89 (line 2)\n")) << r.out;
  }
  // Only the Windows-1252 text is applied: DC on the way in must end up as 9A, the code page's own
  // byte for Ü.
  ImportText(cases[2].bytes, true);
  // Ü and É as the code page holds them.
  const ClassRosterTable after = test::ClassInFile("data/SMITH.GR1");
  // Slot 3, as MÜLLER sorts after ADAMS and BAKER.
  EXPECT_EQ(after[3].lastName.str(), "M\x9ALLER");
  EXPECT_EQ(after[3].firstName.str(), "JOS\x90");
}

// A file a spreadsheet saved in an encoding the import does not read is
// named and stops the run: read as Windows-1252 it would give a header of
// other names and students of other letters.
TEST_F(RosterImportTest, AnEncodingItDoesNotReadIsNamedAndNothingIsRead) {
  const std::string text = "class_file,last_name,first_name,sex\r\nSMITH.GR1,M\xDCLLER,JOS\xC9,M\r\n";
  auto utf16 = [&](bool little) {
    std::string out;
    for (char c : text) out += little ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
  };
  struct Case {
    std::string bytes;
    const char* named;
  } cases[] = {
      {"\xEF\xBB\xBF" + text, "UTF-8's byte-order mark before text that is not UTF-8 (Windows-1252, by its bytes)"},
      {"\xFF\xFE" + utf16(true), "UTF-16 (little-endian, with a byte-order mark)"},
      {"\xFE\xFF" + utf16(false), "UTF-16 (big-endian, with a byte-order mark)"},
      {utf16(true), "UTF-16 (little-endian)"},
      {utf16(false), "UTF-16 (big-endian)"},
      {std::string("\xFF\xFE\0\0c\0\0\0", 8), "UTF-32 (little-endian, with a byte-order mark)"},
  };
  const std::string before = test::ReadFile("data/SMITH.GR1");
  for (const Case& c : cases)
    for (bool apply : {false, true}) {
      SCOPED_TRACE(c.named);
      test::ImportResult r = ImportText(c.bytes, apply);
      EXPECT_EQ(r.code, kImportFailed);
      EXPECT_EQ(r.err, std::string("rq_import: in.csv: the file is ") + c.named +
                           ", which is not read; save it as UTF-8 or as Windows-1252\n");
      EXPECT_EQ(r.out, "");
    }
  EXPECT_EQ(test::ReadFile("data/SMITH.GR1"), before);
}

}  // namespace
}  // namespace rq
