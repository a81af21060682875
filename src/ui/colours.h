// The three colour roles of every screen and the colour file they come from.
#pragma once
#include <cstdint>
#include <string>

namespace rq {

struct ColourScheme {
  int16_t standardFg = 15, standardBg = 0;
  int16_t helpFg = 0, helpBg = 15;
  int16_t errorFg = 0, errorBg = 15;
};

// The program-wide scheme, used by every window when it is drawn.
ColourScheme& Colours();

// Attribute byte of a pair: foreground + 16 x background, low 8 bits.
uint8_t AttrOf(int fg, int bg);
uint8_t StandardAttr();
uint8_t HelpAttr();
uint8_t ErrorAttr();

constexpr const char* kColourFileName = "rq_colors.dat";

// Parses the six numbers of a colour file's text (missing ones are 0); a
// malformed number is a run-time error 106.
ColourScheme ParseColourText(const std::string& text);
// The six-line form written by the colour customisation.
std::string ColourFileText(const ColourScheme& s);
// Loads the colour file of the current directory, or the defaults when it
// does not exist. Its name is found in any case, which in a folder without
// it means a search of every name there.
void LoadColours();
// Loads the colour file when it stands under its usual names (upper or
// lower case), without a search of the folder; false when it does not, and
// the colours are then untouched.
[[nodiscard]] bool LoadColoursByUsualName();

}  // namespace rq
