// The code legends as their lines, from the day-code table: the weekly
// grid's screen legend and the printed weekly sheet's.
#pragma once
#include <string>
#include <vector>

namespace rq {

// Ten lines: the daily codes with their weight marks, then the master
// calendar codes; each stands centred on its row.
std::vector<std::string> GridLegendLines();
// Seven printed lines.
std::vector<std::string> SheetLegendLines();
// "[C] - " and the code's text in the mass update's list, 22 characters.
std::string MassUpdateItemText(char code);

}  // namespace rq
