/*
 * Builds one picker line per roster slot, empty slots included, so a line's position matches its
 * slot number.
 */
#include "attendance/class_procedure_steps.h"

namespace rq {

std::vector<std::string> PickListLines(const ClassRosterTable& roster) {
  std::vector<std::string> lines;
  for (int slot = 1; slot <= kRosterSlots; ++slot) lines.push_back(PickListLine(roster[slot]));
  return lines;
}

}  // namespace rq
