/*
 * Holds the menu's help lines and shows them in a window over the menu. The callback turns the
 * highlighted pick into a choice number, looks up its lines, and waits for a key before putting
 * the covered screen back.
 */
#include "app/help_texts.h"

#include <map>

#include "app/menu_definition.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

// Keys are main pick times 10 plus sub-pick, so 34 is the fourth entry of the third pull-down; a
// multiple of 10 is the main pick itself. These must stay in step with the menu's order.
std::vector<std::string> HelpTextOf(int choice) {
  static const std::map<int, std::vector<std::string>> kTexts = {
      {10, {"Student Attendance Updating Procedures"}},
      {11, {"Normal Weekly Attendance Updating"}},
      {12, {"Mass Changes to All Classes - (e.g. Snow Day)"}},
      {13, {"EXIT Rollquill"}},
      {20, {"Student Attendance Summary Report Procedures"}},
      {21, {"Student by Student Monthly Attendance Report"}},
      {22, {"District Wide Report for Month and Year to Date Totals"}},
      {23, {"by Class and by Grade Level Monthly and Year to Date Report"}},
      {30, {"Modify/Update Student Data"}},
      {31, {"Update a student's personal information"}},
      {32, {"Print out a blank weekly class attendance input sheet"}},
      {33, {"Print a class's student information"}},
      {34, {"Use for transfer students after adding", "via the UPDATE STUDENT DATA option"}},
      {35, {"Use for transfer students after adding", "via the UPDATE STUDENT DATA option"}},
      {40, {"Beginning of Year procedures"}},
      {41, {"Create District Wide Master Calendars"}},
      {42, {"Make corrections to Master Calendars"}},
      {43, {"Print Hardcopy of District Master Calendar(s)"}},
      {44, {"Create Empty Class file to populate"}},
      {50, {"Delete or Rename data files"}},
      {51, {"Rename Existing Class File"}},
      {52, {"PERMANENT Deletion of existing class file"}},
      {53, {"Rename District Master Calendar"}},
      {54, {"PERMANENT Deletion of District Master Calendar"}},
      {60, {"Program User Utilities"}},
      {61, {"Change Default Program Colors"}},
  };
  auto it = kTexts.find(choice);
  // An unknown code gives one empty line, so the window still opens, just without text.
  return it == kTexts.end() ? std::vector<std::string>{""} : it->second;
}

void MenuHelpCallback(int key, int main, int sub) {
  if (key != key::F1) return;
  // Saved before the box is drawn, over the same rectangle; a box made larger needs this one
  // enlarged too.
  SavedRect under = TheScreen().save(Rect{5, 15, 75, 18});
  DrawBox(5, 15, 75, 18, Frame::Single, HelpAttr());
  // The frame takes rows 15 and 18, leaving rows 16 and 17: a text may have two lines at most.
  int row = 16;
  // Centred in the window, not on the screen: the two differ by a column
  // for texts of even length.
  for (const auto& line : HelpTextOf(MenuChoiceOf(main, sub)))
    WriteCentredIn(5, 75, row++, line, HelpAttr());
  ReadKey();
  TheScreen().restore(under);
  Present();
}

}  // namespace rq
