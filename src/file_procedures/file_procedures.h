// The menu procedures that create, rename and erase data files.
#pragma once

namespace rq {

void CreateEmptyClass();
void RenameClass();
void EraseClass();
void RenameCalendar();
void EraseCalendar();

}  // namespace rq
