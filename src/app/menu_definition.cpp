#include "app/menu_definition.h"

#include <algorithm>

#include "app/menu_table.h"

namespace rq {

std::vector<std::string> MenuDefinition() {
  std::vector<std::string> lines(kMenuDefinitionLines);
  size_t i = 0;
  for (const MenuPullDown& pullDown : MainMenuTable()) {
    lines[i++] = "\\" + pullDown.text;
    // The picks are padded to one width, a column past the longest, which
    // gives the pull-down its width.
    size_t width = 0;
    for (const MenuPickEntry& pick : pullDown.picks) width = std::max(width, pick.text.size() + 1);
    for (const MenuPickEntry& pick : pullDown.picks)
      lines[i++] = pick.text + std::string(width - pick.text.size(), ' ');
  }
  lines[i] = "\\\\";
  return lines;
}

bool QuitsTheProgram(int choice) {
  const MenuPickEntry* pick = MenuPickOf(choice);
  return pick && pick->quits;
}

}  // namespace rq
