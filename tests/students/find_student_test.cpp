// Find Student: part of a name across every class of the folder, in either
// case, and the list it opens a student's year from.
#include <gtest/gtest.h>

#include "students/find_student.h"
#include "students/student_search.h"
#include "students_fixture.h"
#include "support/screen_picture.h"

namespace rq::test {
namespace {

// Searches the fixture's three classes by part of a name, first through the search function and
// then through the screens a user walks through. The function is checked for which pupils it
// finds, in what order, and what it does at its limit. The screen test queues its keys first, runs
// the whole dialogue in one call, and afterwards looks back through the screens that were kept to
// see which messages and which student's year appeared.
class FindStudentTest : public StudentsFlow {
 protected:
  const DayNumber kToday = DayNumberOfDate(1993, 10, 29);
};

TEST_F(FindStudentTest, FindsAcrossClassesAndGradesInEitherCase) {
  // Files the search must pass over: a damaged class, a mask match that is
  // no grade level.
  WriteFile("BROKEN.GR3", std::string(410 * 3, 'A'));
  // A well-formed class that does hold an ADAMS, so if the search read this file both "adam" cases
  // would show a fourth pupil.
  WriteFile("ADAMS.GXX", ClassBytes(ClassOf({Pupil("ADAMS", "X")})));
  struct Case {
    const char* typed;
    // The expected order runs by last name, ADAMS, CADAMSON, MÜLLER, and not by file name, which
    // would put JONES.GKA first. The grade is the program's own number for the level: 7 for GR1, 8
    // for GR2, 3 for GKA.
    std::vector<std::string> found;  // "file grade slot last"
  } cases[] = {
      {"adam", {"SMITH.GR1 7 1 ADAMS", "LEE.GR2 8 3 CADAMSON", "JONES.GKA 3 1 M\x9aLLER"}},
      {"ADAM", {"SMITH.GR1 7 1 ADAMS", "LEE.GR2 8 3 CADAMSON", "JONES.GKA 3 1 M\x9aLLER"}},
      // First names too, and the accented letter typed in its other case.
      {"zoe", {"JONES.GKA 3 2 ZIMMER"}},
      {"m\x81ll", {"JONES.GKA 3 1 M\x9aLLER"}},
      {"nobody", {}},
      {"", {}},
  };
  // "adam" matches at the start of ADAMS, in the middle of CADAMSON and in Müller's first name. In
  // the DOS code page the bytes 0x81 and 0x9A are the small and the capital Ü, so a folding of
  // plain ASCII letters alone would miss the typed "m\x81ll". An empty text finds nobody rather
  // than everybody.
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const FoundStudent& s : FindStudents(c.typed))
      got.push_back(s.classFile + " " + std::to_string(s.grade) + " " + std::to_string(s.slot) +
                    " " + s.lastName);
    EXPECT_EQ(got, c.found) << c.typed;
  }
  // With a limit of 2 the search may return 3, so a caller must compare the size with the limit
  // and not take the result as already cut. The letter a occurs in the names of Amy Adams, Carl
  // Cadamson and Adam Müller.
  EXPECT_EQ(FindStudents("a", ".", 2).size(), 3u) << "one past the limit tells there are more";
}

// Each row gives the name, the class file, the grade and the slot, which together tell apart
// pupils of the same name. The byte 0x9A of the class file appears here as Ü. In the colour block
// the h row inside the frame is the highlighted first entry.
const ScreenPicture kFoundList{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║                 Students Found                  ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
    "    ┌─────────────────────────────────────────────────────────────────────┐     ",
    "    │ADAMS, AMY                                SMITH.GR1     gr1  slot  1 │     ",
    "    │CADAMSON, CARL                            LEE.GR2       gr2  slot  3 │     ",
    "    │MÜLLER, ADAM                              JONES.GKA     gkA  slot  1 │     ",
    "    └─────────────────────────────────────────────────────────────────────┘     ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║                Press ESC to QUIT                ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
}, {
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "................................................................................",
    ".....hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh......",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
}};

TEST_F(FindStudentTest, TheListOpensThePickedStudentsYearAndANameNotFoundIsSaid) {
  // The heading first appears when the list opens, before Down is pressed, so the picture has the
  // highlight on ADAMS. The message for "zz" says "student found" and does not set it off.
  takePictureWhen("Students Found");
  // Without this the checks after the call could not look back at the message and the year screen,
  // which are closed by then.
  backend.keepScreens(true);
  type("zz");
  keys({key::Enter});  // no match: the message, then the question again
  keys({key::Enter});
  type("adam");
  keys({key::Enter, key::Down, key::Enter});  // CADAMSON's year
  // One ESC for each level still open: the year, the list and the question.
  keys({key::Esc, key::Esc, key::Esc});
  FindStudent(kToday);
  EXPECT_TRUE(SamePicture(kFoundList, picture()));
  EXPECT_TRUE(seenOnScreen(" No student found by that name "));
  EXPECT_TRUE(seenOnScreen("CADAMSON, CARL   Class: LEE.GR2"));
  // The list shows ADAMS, AMY too, but followed by wide padding and the file name; just the
  // heading of a year has "Class:" three blanks after the name. This proves that Down moved the
  // choice off the first row.
  EXPECT_FALSE(seenOnScreen("ADAMS, AMY   Class:"));
}

}  // namespace
}  // namespace rq::test
