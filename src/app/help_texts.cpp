#include "app/help_texts.h"

#include "app/menu_definition.h"
#include "app/menu_table.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

std::vector<std::string> HelpTextOf(int choice) {
  const auto& table = MainMenuTable();
  if (choice % 10 == 0) {
    int main = choice / 10;
    if (main >= 1 && main <= static_cast<int>(table.size())) return table[main - 1].help;
  } else if (const MenuPickEntry* pick = MenuPickOf(choice)) {
    return pick->help;
  }
  return {""};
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
