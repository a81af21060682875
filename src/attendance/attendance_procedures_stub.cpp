// Placeholder entry points; replaced by the real procedures.
#include "attendance/attendance_procedures.h"
namespace rq {
void UpdateStudentData() {}
}  // namespace rq
