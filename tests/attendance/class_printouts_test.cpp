/*
 * Checks the text of the weekly attendance sheet and the student data list as the printer receives
 * it. Rosters built in memory go through a PrintJob to the test printer, whose collected bytes are
 * compared whole for small classes and page by page for a long one. The layout is fixed by column,
 * so the cases use names and addresses at and beyond the column widths.
 */
#include "attendance/class_printouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attendance_fixtures.h"
#include "support/test_support.h"

namespace rq::test {
namespace {

const std::string kTitle = "                        Rollquill V1.04a\r\n";
const std::string kLegend =
    "   F Full day absence      A Am absence       P Pm Absence    T Tardy\r\n"
    "   X 1/2 day and tardy     I Homebound Full   J Homebound Half\r\n"
    "   B tardy on scheduled half day        Q absence for scheduled half-day\r\n"
    "   R tRansfer in - in district          U transfer oUt - in district\r\n"
    "   Y transfer in - different district   Z transfer out - different district\r\n"
    "   D scheduled half Day    G absent scheduled half day\r\n"
    "   H Holiday               C Conference       K Institute      W Workshop\r\n";

// Slot 3 an ordinary student, slot 12 (after a gap) one with a 25-letter
// last name, a 15-letter first name, a 30-character street, a 20-character
// city and no phone.
ClassRosterTable SmallClass() {
  ClassRosterTable c = NewClass();
  StudentRecord a = NamedStudent("SMITH", "JOHN");
  a.street.set("12 ELM ST");
  a.city.set("SPRINGFIELD");
  a.busRoute.set("ROUTE 5");
  a.phonePrefix.set("555");
  a.phoneNumber.set("1234");
  // Neither expected printout holds this text; it would show up in the byte comparison if a list
  // began to print the parent's name.
  a.parentName.set("NOT PRINTED");
  c[3] = a;
  StudentRecord b = NamedStudent("ABCDEFGHIJKLMNOPQRSTUVWXY", "CHRISTOPHERJAME");
  b.sex.set("F");
  b.street.set("123456789012345678901234567890");
  b.city.set("ABCDEFGHIJKLMNOPQRST");
  b.busRoute.set("NONE");
  b.phonePrefix.set("");
  b.phoneNumber.set("");
  c[12] = b;
  // The slot has a first name but no last name, and the last name decides whether a student is
  // listed.
  c[20] = NamedStudent("", "EMPTY LAST NAME");  // not printed
  return c;
}

using ClassPrintouts = ScreenTest;

// Last name, comma and first name share 35 columns. The long name uses 25 + 2 of them, which
// leaves 8 for CHRISTOPHERJAME, so CHRISTOP is followed at once by the sex. The number before the
// name is the slot, so the unused slots show as a gap from 3 to 12.
TEST_F(ClassPrintouts, WeeklySheetByteForByte) {
  PrintJob job("");
  PrintWeeklySheet(job, SmallClass(), "SMITH.GR1");
  EXPECT_EQ(printer->bytes,
            kTitle + "\r\n" +
                "               Attendance List for SMITH.GR1 for week of ____/____\r\n"
                "\r\n"
                "                                          MON   TUE   WED   THU   FRI\r\n"
                " 3 SMITH, JOHN                        M |     |     |     |     |     |\r\n"
                "12 ABCDEFGHIJKLMNOPQRSTUVWXY, CHRISTOPF |     |     |     |     |     |\r\n"
                "\r\n" +
                kLegend);
  EXPECT_EQ(backend.pauses(), (std::vector<int>{300, 300}));
}

// The street and its comma are cut to 27 characters, so the 30-character street loses its last
// three digits and the comma. The city is cut to 17, while both long names fit. The dash of the
// phone number is printed even when both of its parts are empty.
TEST_F(ClassPrintouts, StudentDataListByteForByte) {
  PrintJob job("");
  PrintStudentDataList(job, SmallClass(), "SMITH.GR1");
  EXPECT_EQ(printer->bytes,
            kTitle + "\r\n" +
                "               Student Data List for SMITH.GR1\r\n"
                "\r\n"
                " 3 SMITH,                     JOHN                M  555-1234\r\n"
                "   12 ELM ST,                    SPRINGFIELD         ROUTE 5               \r\n"
                "\r\n"
                "12 ABCDEFGHIJKLMNOPQRSTUVWXY, CHRISTOPHERJAME     F  -\r\n"
                "   123456789012345678901234567   ABCDEFGHIJKLMNOPQ   NONE               \r\n"
                "\r\n");
}

// The weekly sheet still prints its legend under the headings, while the data list ends after its
// heading and a blank line.
TEST_F(ClassPrintouts, ClassWithoutStudentsPrintsHeadingsOnly) {
  PrintJob job("");
  PrintWeeklySheet(job, NewClass(), "EMPTY.GKA");
  EXPECT_EQ(printer->bytes,
            kTitle + "\r\n" +
                "               Attendance List for EMPTY.GKA for week of ____/____\r\n"
                "\r\n"
                "                                          MON   TUE   WED   THU   FRI\r\n"
                "\r\n" +
                kLegend);
  // The same job prints both lists, so the bytes of the first are dropped before the second is
  // compared.
  printer->bytes.clear();
  PrintStudentDataList(job, NewClass(), "EMPTY.GKA");
  EXPECT_EQ(printer->bytes,
            kTitle + "\r\n" + "               Student Data List for EMPTY.GKA\r\n" + "\r\n");
}

// Splits printed bytes at the form feeds.
std::vector<std::string> PagesOf(const std::string& bytes) {
  std::vector<std::string> pages;
  size_t start = 0;
  // A page break is the three bytes "\f\r\n", all of which are left out of the pages.
  for (size_t ff; (ff = bytes.find("\f\r\n", start)) != std::string::npos; start = ff + 3)
    pages.push_back(bytes.substr(start, ff - start));
  // What follows the last break is added even when it is empty: "A\f\r\nB" gives two pages, and
  // "A\f\r\n" gives "A" and "".
  pages.push_back(bytes.substr(start));
  return pages;
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search moves on by one character after a hit, so overlapping hits count: "AA" is found
  // twice in "AAA".
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; ++at) ++n;
  return n;
}

TEST_F(ClassPrintouts, StudentDataListBreaksBeforeThe18thAndThen18APage) {
  ClassRosterTable c = NewClass();
  // Starting at 101 gives each name three digits, PUPIL101 to PUPIL140, and ties the name to its
  // slot number.
  for (int i = 1; i <= 40; ++i) c[i] = NamedStudent("PUPIL" + std::to_string(100 + i), "X");
  PrintJob job("");
  PrintStudentDataList(job, c, "BIG.GR3");
  std::vector<std::string> pages = PagesOf(printer->bytes);
  // 17 + 18 + 5 makes the 40 students. Three pages also means that the list adds no form feed
  // after its last student, as that would give an empty fourth page.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(CountOf(pages[0], "PUPIL"), 17u);
  EXPECT_EQ(CountOf(pages[1], "PUPIL"), 18u);
  EXPECT_EQ(CountOf(pages[2], "PUPIL"), 5u);
  const std::string continued =
      "               Student Data List for BIG.GR3\r\n"
      "                    (continued)\r\n"
      "\r\n"
      "18 PUPIL118,";
  // A later page repeats the list heading with "(continued)" but not the program's title line. The
  // breaks fall before students 18 and 36.
  EXPECT_EQ(pages[1].rfind(continued, 0), 0u) << pages[1].substr(0, 120);
  EXPECT_EQ(pages[2].rfind(
                "               Student Data List for BIG.GR3\r\n"
                "                    (continued)\r\n\r\n36 PUPIL136,",
                0),
            0u);
}

// However the class was named to the program, the heading shows the file's
// own name.
TEST_F(ClassPrintouts, HeadingNamesTheClassWithoutItsFolder) {
  const char* paths[] = {
#ifdef _WIN32
      "C:\\RQ\\SMITH.GR1", "\\\\server\\rq\\SMITH.GR1", "C:SMITH.GR1", "C:/RQ/SMITH.GR1",
#endif
      "/home/office/RQ/SMITH.GR1", "SMITH.GR1",
  };
  for (const char* path : paths) {
    printer->bytes.clear();
    PrintJob job("");
    PrintWeeklySheet(job, SmallClass(), ClassNameText(path));
    // The line break in front of the heading and the words after the name are part of the search,
    // so a folder left before SMITH.GR1 would make it fail.
    EXPECT_NE(printer->bytes.find("\r\n               Attendance List for SMITH.GR1 for week of ____/____\r\n"),
              std::string::npos)
        << path;
  }
}

}  // namespace
}  // namespace rq::test
