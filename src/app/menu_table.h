// The main menu as one table: each pull-down with its bar text and help,
// each pick with its text, help lines and procedure. The menu definition,
// the F1 help and the dispatch are all read from it, so a pick is added in
// one place. A pick's MenuChoice is its place: pull-down number x 10 +
// pick number, both counted from 1.
#pragma once
#include <string>
#include <vector>

namespace rq {

struct MenuPickEntry {
  // As shown, without the padding to the pull-down's width. The hot letter
  // is the first capital, so the letters before it are written small.
  std::string text;
  std::vector<std::string> help;  // one or two lines
  void (*run)() = nullptr;        // nullptr: starts nothing
  bool quits = false;             // leaves the program after it
};

struct MenuPullDown {
  std::string text;  // in the bar, with its exact trailing space
  std::vector<std::string> help;
  std::vector<MenuPickEntry> picks;
};

const std::vector<MenuPullDown>& MainMenuTable();

// The pick of a MenuChoice, or nullptr for a choice with no pick (a bar
// only choice, 0 after Esc, a number past the table).
const MenuPickEntry* MenuPickOf(int choice);

}  // namespace rq
