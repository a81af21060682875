#include "attendance/class_procedure_steps.h"

#include "ui/tables.h"

namespace rq {

std::string ClassMask(int grade) {
  return std::string("*.") + GradeLevelTable[static_cast<size_t>(grade - 1)].code;
}

std::vector<std::string> PickListLines(const ClassRosterTable& roster) {
  std::vector<std::string> lines;
  for (int slot = 1; slot <= kRosterSlots; ++slot) lines.push_back(PickListLine(roster[slot]));
  return lines;
}

}  // namespace rq
