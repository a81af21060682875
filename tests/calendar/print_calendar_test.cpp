/*
 * Runs the calendar printout from key presses and compares the bytes it sends with text built
 * here. Each test lays one calendar file in the working folder, queues the keys that pick it
 * before starting the procedure, and then reads the captured printer output. The last test puts a
 * file-backed printer in place of the capturing one and checks the screen instead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "calendar/calendar_procedures.h"
#include "calendar_fixtures.h"
#include "platform/console/keys.h"
#include "print/file_printer.h"
#include "print/printer.h"

namespace rq::test {
namespace {

const std::string kCrLf = "\r\n";
// Stands before each printed week. The day cells are 12 wide too: date, space, code, two spaces.
const std::string kMargin(12, ' ');

// Six line ends in all, which the line count of the full-length calendar relies on.
std::string Head(const std::string& name) {
  return TitleLine() + kCrLf + kCrLf + "            Calendar " + name + kCrLf + kCrLf +
         "            Monday      Tuesday     Wednesday   Thursday    Friday" + kCrLf + kCrLf;
}

std::string Counts(int school, int institute, int workshop, int conference) {
  return "              Number of SCHOOL DAYS     = " + std::to_string(school) + kCrLf +
         "              Number of INSTITUTE DAYS  = " + std::to_string(institute) + kCrLf +
         "              Number of WORK SHOP DAYS  = " + std::to_string(workshop) + kCrLf +
         "              Number of CONFERENCE DAYS = " + std::to_string(conference) + kCrLf;
}

class PrintCalendarTest : public ScreenTest {
 protected:
  // Picks the one calendar of the folder by its first letter.
  void print(const std::string& name, const SchoolCalendarTable& t) {
    // The file and the keys must both be in place before the call, since the procedure reads its
    // answers from the queue. The first letter has to single out the calendar.
    WriteCalendarFile(name, t);
    keys({name[0], key::Enter});
    PrintCalendar();
  }
};

// Entry 1 is Wednesday 09/01/93, so entry 6 is 09/08/93. The 36 spaces are the margin plus empty
// Monday and Tuesday cells. The week holding the first "E" is still printed through Friday, and
// only entries 1 to 5 count as school days.
TEST_F(PrintCalendarTest, WednesdayStartWithEndOfSchoolOnAWednesday) {
  SchoolCalendarTable t = CalendarFrom(1993, 9, 1);
  SetCodes(t, 6, 255, 'E');  // Wednesday 09/08/93 on
  print("FALL93.CAL", t);
  EXPECT_EQ(printer->bytes,
            Head("FALL93.CAL") + std::string(36, ' ') + "09/01/93    09/02/93    09/03/93    " +
                kCrLf + kMargin +
                "09/06/93    09/07/93    09/08/93 E  09/09/93 E  09/10/93 E  " + kCrLf +
                kMargin + kCrLf + Counts(5, 0, 0, 0) + "\x0c");
  EXPECT_TRUE(seenOnScreen(" Select Calendar to Print "));
}

// Entry 10 is the second Friday, so the table stops exactly at the end of a row. Of the nine days
// before it one is "K", which leaves 8 school days and 1 institute day.
TEST_F(PrintCalendarTest, MondayStartEndingOnAFridayAndTheNameAsOnDisk) {
  SchoolCalendarTable t = CalendarFrom(1993, 9, 6);
  t[2].setCode('K');
  SetCodes(t, 10, 255, 'E');  // Friday 09/17/93 on
  print("fall93.cal", t);
  EXPECT_EQ(printer->bytes,
            Head("fall93.cal") + kMargin +
                "09/06/93    09/07/93 K  09/08/93    09/09/93    09/10/93    " + kCrLf + kMargin +
                "09/13/93    09/14/93    09/15/93    09/16/93    09/17/93 E  " + kCrLf +
                kMargin + kCrLf + Counts(8, 1, 0, 0) + "\x0c");
}

TEST_F(PrintCalendarTest, WithoutEndOfSchoolAll254DaysArePrinted) {
  print("FALL93.CAL", CalendarFrom(1993, 9, 1));
  const std::string& out = printer->bytes;
  // Two empty columns, then 254 cells: 51 full weeks and one Monday.
  const std::string lastRows = kMargin + "08/15/94    08/16/94    08/17/94    08/18/94    08/19/94    " +
                               kCrLf + kMargin + "08/22/94    " + kCrLf;
  const std::string tail = lastRows + Counts(254, 0, 0, 0) + "\x0c";
  // Keeps the subtraction below from wrapping round when the output is too short.
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  size_t lines = 0;
  for (size_t p = out.find(kCrLf); p != std::string::npos; p = out.find(kCrLf, p + 2)) ++lines;
  // Heading 6, weeks 52 (2 + 254 = 256 cells, or 51 * 5 + 1), counts 4.
  EXPECT_EQ(lines, 6u + 52u + 4u);
}

TEST_F(PrintCalendarTest, CountsCoverAllDaysWhereverTheTableStops) {
  SchoolCalendarTable t = CalendarFrom(1993, 9, 1);
  SetCodes(t, 10, 11, 'K');
  SetCodes(t, 20, 22, 'W');
  SetCodes(t, 30, 31, 'C');
  SetCodes(t, 40, 49, 'H');
  SetCodes(t, 198, 255, 'E');
  t[3].setCode('S');  // neither a school day nor counted
  t[4].setCode('D');
  print("FALL93.CAL", t);
  // Entries 1 to 197 come before the "E": 197 less 2 K, 3 W, 2 C, 10 H, the "S" and the "D" gives
  // 178.
  const std::string tail = Counts(178, 2, 3, 2) + "\x0c";
  EXPECT_EQ(printer->bytes.substr(printer->bytes.size() - tail.size()), tail);
  EXPECT_NE(printer->bytes.find("09/03/93 S  "), std::string::npos);
  EXPECT_NE(printer->bytes.find(t[40].dateText() + " H  "), std::string::npos);
}

TEST_F(PrintCalendarTest, NothingPickedPrintsNothing) {
  WriteCalendarFile("FALL93.CAL", CalendarFrom(1993, 9, 1));
  keys({key::Esc});
  PrintCalendar();
  // Not even the heading or the closing form feed goes out.
  EXPECT_EQ(printer->bytes, "");
  EXPECT_EQ(ReadFile("FALL93.CAL"), EncodeCalendar(CalendarFrom(1993, 9, 1)));
}

// A print target that cannot take the calendar is the printer's message,
// and the program goes on; nothing is printed.
TEST_F(PrintCalendarTest, APrinterThatIsNotReadyShowsItsMessageAndTheProgramGoesOn) {
  ASSERT_EQ(::mkdir("a-folder", 0755), 0);
#ifndef _WIN32  // Windows has no FIFOs
  ASSERT_EQ(::mkfifo("nobody-reads", 0644), 0);
#endif
  struct Case {
    const char* target;
    const char* message;
  } cases[] = {
      {"no-such-folder/PRINTOUT.PRN", " PRINTER IS OFFLINE "},
      {"a-folder", " PRINTER ERROR. CHECK IT OUT! "},
#ifndef _WIN32
      {"nobody-reads", " PRINTER IS OFFLINE "},
#endif
  };
  for (const Case& c : cases) {
    SetPrinterDevice(std::make_unique<FilePrinter>(dir + "/" + c.target));
    WriteCalendarFile("FALL93.CAL", CalendarFrom(1993, 9, 1));
    // The space answers the printer's message; an empty queue afterwards shows that the message
    // did wait for a key.
    keys({'F', key::Enter, key::Space});
    PrintCalendar();
    EXPECT_TRUE(seenOnScreen(c.message)) << c.target;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.target;
    EXPECT_FALSE(onScreen("Please Wait - Printing Calendar File")) << c.target;
  }
  struct stat st {};
  // The failed print must not have created the missing folder.
  EXPECT_EQ(::stat("no-such-folder", &st), -1);
}

}  // namespace
}  // namespace rq::test
