// The menu table read three ways: the definition the pull-down menu shows,
// the help and the dispatch. A pick added to the table must keep every
// other pick's place, text and hot letter.
#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <set>

#include "app/help_texts.h"
#include "app/menu_definition.h"

namespace rq {
namespace {

// Returns the first ASCII capital, so "cHronic Absence" gives H and its small c is skipped; a text
// without a capital gives 0.
char HotLetter(const std::string& text) {
  for (char c : text)
    if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

TEST(MenuTable, DefinitionKeepsEveryPicksPlaceAndText) {
  std::vector<std::string> lines = MenuDefinition();
  ASSERT_EQ(lines.size(), 60u);
  const std::vector<std::string> expected = {
      "\\Attendance ",
      "Normal Update ",
      "Mass Update   ",
      "Quit          ",
      "\\Reports ",
      "Class Summary           ",
      "Monthly Report          ",
      "Expanded Monthly Report ",
      "cHronic Absence         ",
      "Attendance Letters      ",
      "\\Student Data ",
      "Update Student Data  ",
      "Print Class List     ",
      "pRint Student Data   ",
      "transfer student In  ",
      "transfer student Out ",
      "Find Student         ",
      "one student's Year   ",
      "\\sTartup ",
      "Generate Calendar  ",
      "Revise Calendar    ",
      "Print Calendar     ",
      "Create Empty Class ",
      "\\Error Recovery ",
      "Rename Class File   ",
      "Erase Class File    ",
      "reName Calendar     ",
      "Delete Calendar     ",
      "restore from Backup ",
      "\\Utilities",
      "Customize Colors  ",
      "Import Roster     ",
      "import Attendance ",
      "Export            ",
      "\\\\",
  };
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], i < expected.size() ? expected[i] : "") << "line " << i + 1;
}

// The menu widget's limits, and the choice numbers, which hold one digit
// for the pick.
TEST(MenuTable, StaysWithinTheMenusLimitsAndHotLettersDiffer) {
  const auto& table = MainMenuTable();
  ASSERT_GE(table.size(), 2u);
  ASSERT_LE(table.size(), 8u);
  std::set<char> bar;
  size_t barWidth = 1;
  for (const MenuPullDown& pullDown : table) {
    EXPECT_TRUE(bar.insert(HotLetter(pullDown.text)).second) << pullDown.text;
    barWidth += pullDown.text.size() + 1;
    EXPECT_FALSE(pullDown.help.empty()) << pullDown.text;
    // A tenth pick in the first pull-down would get choice 20, which already stands for the second
    // pull-down's own title.
    ASSERT_LE(pullDown.picks.size(), 9u) << pullDown.text;
    // The set starts empty for each pull-down, so M can serve both Mass Update and Monthly Report;
    // only a repeat within one pull-down fails.
    std::set<char> letters;
    for (const MenuPickEntry& pick : pullDown.picks) {
      EXPECT_NE(HotLetter(pick.text), 0) << pick.text;
      EXPECT_TRUE(letters.insert(HotLetter(pick.text)).second) << pick.text;
      EXPECT_LT(pick.text.size(), 30u) << pick.text;
      EXPECT_TRUE(pick.help.size() == 1 || pick.help.size() == 2) << pick.text;
      // Exactly one must hold: the pick has a procedure to run, or it quits. Having both or
      // neither fails.
      EXPECT_NE(pick.run == nullptr, !pick.quits) << pick.text;
    }
  }
  EXPECT_LE(barWidth, 80u);
}

TEST(MenuTable, ChoicesFindTheirPickHelpAndQuit) {
  EXPECT_EQ(MenuPickOf(13)->text, "Quit");
  EXPECT_TRUE(QuitsTheProgram(13));
  EXPECT_FALSE(QuitsTheProgram(12));
  // The tens digit is the pull-down and the units digit the pick: 10 is a title, 14 lies past
  // Attendance's three picks, 65 past Utilities' four, and 71 past the sixth pull-down.
  for (int none : {0, 10, 14, 19, 65, 71, 99}) EXPECT_EQ(MenuPickOf(none), nullptr) << none;
  // A choice ending in 0 finds the help of the pull-down itself, here Student Data.
  EXPECT_EQ(HelpTextOf(30), std::vector<std::string>{"Modify/Update Student Data"});
  EXPECT_EQ(HelpTextOf(35).size(), 2u);
  // A choice without a pick or title gives one empty line, not an empty list.
  EXPECT_EQ(HelpTextOf(14), std::vector<std::string>{""});
  EXPECT_EQ(HelpTextOf(70), std::vector<std::string>{""});
  EXPECT_EQ(HelpTextOf(0), std::vector<std::string>{""});
}

}  // namespace
}  // namespace rq
