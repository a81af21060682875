// Placeholder entry points; replaced by the real procedures.
#include "attendance/attendance_procedures.h"
namespace rq {
void NormalUpdate() {}
void UpdateStudentData() {}
void TransferStudent(int) {}
void PrintClassList() {}
void PrintStudentData() {}
}  // namespace rq
