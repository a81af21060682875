// Attendance Letters: a letter's page bytes from a letter text of the
// office's own, the journal line of each letter, and the default letter.
#include "students/attendance_letters.h"

#include <gtest/gtest.h>

#include "students_fixture.h"

namespace rq::test {
namespace {

// Runs the letter procedure with scripted keys and a recording printer, then compares the printed
// bytes and the journal with fixed text. The keys are queued before the procedure is called, and
// the answer after the threshold, y or a plain Enter, decides whether anything is printed. The
// default letter is checked apart from the screens, by filling its blanks directly.
class AttendanceLettersTest : public StudentsFlow {
 protected:
  const DayNumber kToday = DayNumberOfDate(1993, 10, 6);
  // The year to date, three days absent: AMY ADAMS alone (3.5 days).
  void askForThreeDaysAbsent() {
    keys({key::Enter, key::Down, key::Enter});
    type("3");
    keys({key::Enter});
  }
};

TEST_F(AttendanceLettersTest, OneJobOfOnePageALetterFromTheOfficesText) {
  WriteFile(kLetterFileName,
            "Dear {parent},\r\n"
            "{student} ({class}), {street}, {city}\r\n"
            "  {date}: absent {absent}, tardy {tardies}, in {span} ({threshold}), on {dates}.\r\n"
            "{unknown} stays\r\n");
  askForThreeDaysAbsent();
  keys({'y', key::Esc});
  AttendanceLetters(kToday);
  EXPECT_EQ(printer->jobs, 1);
  // The wrapped line is 76 characters long up to its comma; " on" would make it 79, so the rest
  // moves down and keeps the two-space indent. 09/08/93 is not among the dates, since a tardy is
  // no absence.
  EXPECT_EQ(printer->bytes,
            "Dear PAT ADAMS,\r\n"
            "AMY ADAMS (SMITH.GR1), 12 ELM ST, SPRINGFIELD\r\n"
            "  October 6, 1993: absent 3.5, tardy 1, in the year to date (3 days absent),\r\n"
            "  on 09/02/93, 09/06/93 (half), 10/01/93, 10/04/93.\r\n"
            "{unknown} stays\r\n"
            "\f\r\n");
  const std::string journal = ReadFile(".rq-journal.csv");
  EXPECT_NE(journal.find(",letter,SMITH.GR1,1,\"ADAMS, AMY\",letter,1993-10-06,,"
                         "\"3 days absent, the year to date\""),
            std::string::npos)
      << journal;
}

TEST_F(AttendanceLettersTest, NoLetterIsPrintedOrJournaledWithoutAYes) {
  askForThreeDaysAbsent();
  keys({key::Enter, key::Esc});  // N offered
  AttendanceLetters(kToday);
  EXPECT_EQ(printer->jobs, 0);
  EXPECT_FALSE(Exists(".rq-journal.csv"));
}

TEST(LetterText, TheDefaultFillsEveryBlank) {
  // Filled by position, so the order here must follow the struct's fields: the date after the
  // city, the dates before the span.
  LetterBlanks b{"PAT ADAMS", "12 ELM ST", "SPRINGFIELD", "October 6, 1993", "AMY ADAMS",
                 "SMITH.GR1", "3.5", "1", "09/02/93", "the year to date", "10% of days enrolled"};
  std::string letter;
  for (const std::string& line : FillLetter(kDefaultLetter, b)) {
    EXPECT_LE(line.size(), 76u) << line;
    letter += line + "\n";
  }
  // A blank the filler does not know stays in its braces, so a brace left over shows a name in the
  // default text that was not filled.
  EXPECT_EQ(letter.find('{'), std::string::npos) << letter;
  for (const char* part : {"October 6, 1993\n\nPAT ADAMS\n12 ELM ST\nSPRINGFIELD\n", "Dear PAT ADAMS,",
                           "AMY ADAMS of class SMITH.GR1", "3.5 school days in the year to date, and tardy on 1.",
                           "10% of days enrolled.", "The days absent were: 09/02/93"})
    EXPECT_NE(letter.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace rq::test
