/*
 * Builds the legend lines from the texts in the day-code table, so a changed text there shows in
 * each legend that uses it. Only the choice of codes, their order and the column widths are set
 * here.
 */
#include "data/day_code_legends.h"

#include "data/day_codes.h"

namespace rq {

namespace {

std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

// The code must have a row in the table, as the result of the search is dereferenced unchecked.
const DayCode& Row(char code) { return *FindDayCode(code); }

// "A - A.M. Absence      [HALF]": the text in its width, then the mark.
std::string DailyCell(char code, size_t textWidth) {
  return std::string(1, code) + " - " + Padded(Row(code).gridLegend, textWidth) +
         Row(code).weightMark;
}

std::string DailyLine(char left, char right) {
  return DailyCell(left, 18) + "    " + DailyCell(right, 21);
}

// Here width takes in the code and dash, while DailyCell's counts the text alone: "H - Holiday" is
// 11 characters and gets 6 spaces at 17.
std::string CalendarCell(char code, size_t width) {
  return Padded(std::string(1, code) + " - " + Row(code).gridLegend, width);
}

struct SheetCell {
  char code;
  size_t width;  // 0: the last of its line, not padded
};

// The printed legend's columns do not line up from line to line; each
// line keeps its own.
const std::vector<std::vector<SheetCell>> kSheetLayout = {
    {{'F', 24}, {'A', 19}, {'P', 16}, {'T', 0}},
    {{'X', 24}, {'I', 19}, {'J', 0}},
    {{'B', 37}, {'Q', 0}},
    {{'R', 37}, {'U', 0}},
    {{'Y', 37}, {'Z', 0}},
    {{'D', 24}, {'G', 0}},
    {{'H', 24}, {'C', 19}, {'K', 17}, {'W', 0}},
};

}  // namespace

// A daily line is 28 + 4 + 31 = 63 characters. The line for K has one cell and is padded to the
// same length, so that centring keeps it under the left column.
std::vector<std::string> GridLegendLines() {
  return {
      "Daily Attendance Codes",
      DailyLine(' ', 'F'),
      DailyLine('A', 'P'),
      DailyLine('T', 'X'),
      DailyLine('I', 'J'),
      DailyLine('B', 'Q'),
      Padded(DailyCell('K', 18), DailyLine(' ', 'F').size()),
      "Master Calendar Attendance Codes (Not Modifiable)",
      CalendarCell('H', 17) + CalendarCell('C', 18) + CalendarCell('W', 25),
      CalendarCell('E', 17) + CalendarCell('D', 0),
  };
}

std::vector<std::string> SheetLegendLines() {
  std::vector<std::string> lines;
  for (const std::vector<SheetCell>& cells : kSheetLayout) {
    std::string line = "   ";
    for (const SheetCell& c : cells)
      line += Padded(std::string(1, c.code) + " " + Row(c.code).sheetLegend, c.width);
    lines.push_back(line);
  }
  return lines;
}

// The code needs a row, as in Row; one without a mass update text gives 16 spaces after the dash.
std::string MassUpdateItemText(char code) {
  return "[" + std::string(1, code) + "] - " + Padded(Row(code).massUpdateText, 16);
}

}  // namespace rq
