// The order of a class after every saved student form.
#pragma once
#include "data/class_file.h"

namespace rq {

// Bubble sort of the 50 slots by last name: named students first in
// ascending order, slots whose last name begins with two spaces at the end,
// equal names in their old order. Whole records move, day codes included.
void SortRoster(ClassRosterTable& roster);

}  // namespace rq
