/*
 * Builds the main menu's lines from a fixed list. A leading backslash marks a main pick, and its
 * sub-picks follow it. Position decides the choice number: Quit, third under the first pick, is
 * 13, so reordering lines means changing the dispatch table, help texts and kQuitChoice too.
 */
#include "app/menu_definition.h"

namespace rq {

std::vector<std::string> MenuDefinition() {
  std::vector<std::string> lines(kMenuDefinitionLines);
  // Trailing spaces give each pull-down its width; the capitals are the hot keys.
  static const char* const kLines[] = {
      "\\Attendance ",
      "Normal Update ",
      "Mass Update   ",
      "Quit          ",
      "\\Reports ",
      "Class Summary           ",
      "Monthly Report          ",
      "Expanded Monthly Report ",
      "\\Student Data ",
      "Update Student Data  ",
      "Print Class List     ",
      "pRint Student Data   ",
      "transfer student In  ",
      "transfer student Out ",
      "\\sTartup ",
      "Generate Calendar  ",
      "Revise Calendar    ",
      "Print Calendar     ",
      "Create Empty Class ",
      "\\Error Recovery ",
      "Rename Class File ",
      "Erase Class File  ",
      "reName Calendar   ",
      "Delete Calendar   ",
      "\\Utilities",
      "Customize Colors ",
      "\\\\",
  };
  // The list fills the first 27 lines and must never outgrow the 60 allotted.
  size_t i = 0;
  for (const char* line : kLines) lines[i++] = line;
  return lines;
}

}  // namespace rq
