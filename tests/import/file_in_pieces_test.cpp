// The file read in pieces and each class read again on its own: classes
// whose lines are spread through the file, a record across the end of a
// piece, an encoding a late byte decides, and a class with more refusals
// than are held until its heading is out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "import/import_fixtures.h"

namespace rq {
namespace {

using test::Contains;
using test::ImportText;
using test::Pupil;

const SchoolCalendarTable kDays = test::CalendarOfDates({"09/01/26", "09/02/26", "09/03/26"});

class FileInPiecesTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ::mkdir("data", 0755);
    test::WriteClassFile("data/SMITH.GR1", {Pupil("ADAMS", "AL", "M"), Pupil("BAKER", "BO")}, &kDays);
    test::WriteClassFile("data/JONES.GR2", {Pupil("CARR", "CY", "M")}, &kDays);
    test::WriteCalendarFile("data/FALL26.CAL", kDays);
  }
};

constexpr const char* kHeader = "class_file,last_name,first_name,sex,street,phone\r\n";

// Each class's lines come under it in the order the classes first come,
// wherever they stand; the lines refused as read come first, once.
TEST_F(FileInPiecesTest, AClassWhoseLinesAreSpreadThroughTheFileIsSaidOnceInItsPlace) {
  const test::ImportResult r = ImportText(std::string(kHeader) +
                                          "JONES.GR2,CARR,CY,M,2 ELM ST,\r\n"
                                          "SMITH.GR1,ADAMS,AL,M,9 OAK ST,\r\n"
                                          ",NOBODY,NO,M,,\r\n"
                                          "JONES.GR2,DAY,DI,F,,\r\n"
                                          "NOSUCH.GR1,EVE,EL,F,,\r\n"
                                          "SMITH.GR1,FOX,FI,Q,,\r\n"
                                          "\r\n"
                                          "smith.gr1,GUY,GO,M,,\r\n"
                                          "NOSUCH.GR1,HALE,HAL,M,,\r\n");
  EXPECT_EQ(r.code, kImportRefused);
  EXPECT_EQ(r.out,
            "rq_import: in.csv read as UTF-8, 8 lines after the header\n"
            "Lines refused as they were read:\n"
            "  refused: line 4, column 1 (class_file): no class file named\n"
            "JONES.GR2: 1 to add, 1 to change, 0 unchanged, 0 not in the file (kept)\n"
            "  add: DAY, DI (line 5)\n"
            "  change: CARR, CY (line 2): street \"1 MAIN ST\" -> \"2 ELM ST\"\n"
            "SMITH.GR1: 1 to add, 1 to change, 0 unchanged, 1 not in the file (kept), 1 line refused\n"
            "  add: GUY, GO (line 9)\n"
            "  change: ADAMS, AL (line 3): street \"1 MAIN ST\" -> \"9 OAK ST\"\n"
            "  kept, not in the file: BAKER, BO\n"
            "  refused: line 7, column 4 (sex): the sex must be M or F, not \"Q\"\n"
            "NOSUCH.GR1: is no class file of the data folder; --calendar NAME.CAL creates it\n"
            "  refused: line 6: NOSUCH.GR1 is no class file of the data folder; --calendar NAME.CAL creates it\n"
            "  refused: line 10: NOSUCH.GR1 is no class file of the data folder; --calendar NAME.CAL creates it\n"
            "rq_import: 2 to add, 2 to change, 0 unchanged, 1 not in the file (kept), 4 lines refused\n"
            "rq_import: nothing written (a preview); --apply writes it\n");
}

// More than a piece of lines, a quoted line end past the first piece's
// end, and the one byte that is not UTF-8 in the last line: the whole file
// is Windows-1252, as it was when it was read whole.
TEST_F(FileInPiecesTest, APieceEndInsideARecordAndALateByteOfWindows1252) {
  std::string csv = kHeader;
  int lines = 0;
  // The quoted record begins ten bytes before the first piece ends.
  const size_t target = (size_t{256} << 10) - 10;
  while (target - csv.size() > 87) {
    csv += "SMITH.GR1,BAKER,BO,F,1 MAIN ST,\r\n";  // a duplicate from its second on
    ++lines;
  }
  auto filler = [&](size_t bytes) {
    csv += "SMITH.GR1,BAKER,BO,F," + std::string(bytes - 24, 'X') + ",\r\n";
    ++lines;
  };
  const size_t rest = target - csv.size();
  filler(rest / 2);
  filler(rest - rest / 2);
  ASSERT_EQ(csv.size(), target);
  csv += "JONES.GR2,CARR,CY,M,\"12 ELM\r\nST, APT 4\",\r\n";
  csv += "JONES.GR2,D\xC9NY,DI,F,,\r\n";
  lines += 2;
  const test::ImportResult r = ImportText(csv);
  // The line end inside quotes counts, and a line end is no letter of a street.
  EXPECT_EQ(r.out.substr(0, r.out.find("SMITH.GR1")),
            "rq_import: in.csv read as Windows-1252 (not valid UTF-8), " + std::to_string(lines) +
                " lines after the header\n"
                "Lines refused as they were read:\n"
                "  refused: line " + std::to_string(lines) +
                ", column 5 (street): a control character (\\x0D) no field can hold\n");
  EXPECT_TRUE(Contains(r.out, "JONES.GR2: 1 to add, 0 to change, 0 unchanged, 1 not in the file (kept)\n"
                              "  add: D\xC3\x89NY, DI (line " + std::to_string(lines + 2) + ")\n"))
      << r.out.substr(r.out.size() - 400);

  // The same bytes behind UTF-8's mark are no file the import reads.
  const test::ImportResult marked = ImportText("\xEF\xBB\xBF" + csv);
  EXPECT_EQ(marked.code, kImportFailed);
  EXPECT_EQ(marked.out, "");
  EXPECT_TRUE(Contains(marked.err, "UTF-8's byte-order mark before text that is not UTF-8")) << marked.err;
}

// A class's heading counts its refusals before it lists them: past those
// held, the class is planned once more to say them all, in the file's order.
TEST_F(FileInPiecesTest, AClassWithMoreRefusalsThanAreHeldSaysEachOnceInOrder) {
  std::string csv = kHeader;
  const int students = 1200;
  for (int s = 1; s <= students; ++s) {
    csv += "SMITH.GR1,PUPIL" + std::to_string(s) + ",PAT,M,,\r\n";
    if (s == 600) csv += "SMITH.GR1,,,M,,\r\n";  // refused as it is read
  }
  const test::ImportResult r = ImportText(csv, true);
  EXPECT_EQ(r.code, kImportRefused);
  // 48 places free; the rest is refused, each with its line.
  const int refused = students - 48;
  EXPECT_TRUE(Contains(r.out, "SMITH.GR1: 48 to add, 0 to change, 0 unchanged, 2 not in the file (kept), " +
                                  std::to_string(refused) + " lines refused\n"))
      << r.out.substr(0, 400);
  std::vector<int> said;
  for (size_t at = 0; (at = r.out.find("  refused: line ", at)) != std::string::npos; ++at)
    said.push_back(std::stoi(r.out.substr(at + 16)));
  ASSERT_EQ(said.size(), static_cast<size_t>(refused + 1));
  EXPECT_EQ(said[0], 602);  // the line of no name, first: refused as read
  for (size_t i = 1; i < said.size(); ++i) {
    const int s = 48 + static_cast<int>(i);  // the student refused
    EXPECT_EQ(said[i], s <= 600 ? s + 1 : s + 2) << i;
  }
  EXPECT_TRUE(Contains(r.out, "refused: line " + std::to_string(students + 2) +
                                  ", column 2 (last_name): the class already holds 50 students; \"PUPIL1200, PAT\""))
      << r.out.substr(r.out.size() - 400);
  EXPECT_TRUE(Contains(r.out, "rq_import: 1 class written, 0 created, 0 skipped\n"));
  EXPECT_TRUE(test::ClassInFile("data/SMITH.GR1")[50].inUse());
}

}  // namespace
}  // namespace rq
