// The pull-down menu bar. The definition is a list of lines: "\Text" is a
// main pick, the lines after it its sub-picks, "\\" ends it. The hot key of
// a pick is the first upper-case letter A to Z of its text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rq {

struct MenuStyle {
  uint8_t normal;     // texts
  uint8_t hotLetter;  // the hot letter of each pick
  uint8_t barSelected;
  uint8_t subSelected;  // shown between characters 16 and 17
  uint8_t frame;
};

struct MenuPick {
  int main = 0;  // 0 after Esc
  int sub = 0;   // 0 when no pull-down pick was chosen
};

// Called for every key before the menu acts on it, with the highlighted
// main pick and sub-pick (0 when no pull-down is open).
using MenuHelp = std::function<void(int key, int main, int sub)>;

// The bar stands at column 1, row 1 in a double frame (texts on row 2), one
// column between main picks; pull-downs in a double frame below their pick.
MenuPick ShowMenu(const std::vector<std::string>& definition, MenuPick start,
                  const MenuStyle& style, const MenuHelp& help);
// The bar as ShowMenu first draws it, with start.main highlighted, and no
// wait for a key.
void DrawMenuBar(const std::vector<std::string>& definition, MenuPick start,
                 const MenuStyle& style);

}  // namespace rq
