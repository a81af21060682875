// Placeholder entry points; replaced by the real procedures.
#include "data/file_procedures.h"
namespace rq {
void CreateEmptyClass() {}
void RenameClass() {}
void EraseClass() {}
void RenameCalendar() {}
void EraseCalendar() {}
}  // namespace rq
