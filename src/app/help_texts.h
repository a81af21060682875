// The F1 help of the main menu.
#pragma once
#include <string>
#include <vector>

namespace rq {

// The lines shown for a MenuChoice: one line, two for the transfers, and a
// single empty line for a code without text.
std::vector<std::string> HelpTextOf(int choice);

// The menu's key callback: on F1 a window with the highlighted pick's text
// that waits for a key and puts back what was under it; other keys do nothing.
void MenuHelpCallback(int key, int main, int sub);

}  // namespace rq
