// The main menu as the pull-down menu takes it, built from the menu table.
#pragma once
#include <string>
#include <vector>

namespace rq {

constexpr int kMenuDefinitionLines = 60;

// The 60 lines of the main menu, built afresh: main picks, their sub-picks
// padded to one width, the end line, then empty lines.
std::vector<std::string> MenuDefinition();

// Main pick x 10 + sub-pick.
inline int MenuChoiceOf(int main, int sub) { return main * 10 + sub; }

// True for Quit, after which the main loop ends.
bool QuitsTheProgram(int choice);

}  // namespace rq
