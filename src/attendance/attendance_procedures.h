// The menu procedures of attendance and student data.
#pragma once

namespace rq {

void NormalUpdate();
void UpdateStudentData();
// direction 0: transfer in, 1: transfer out.
void TransferStudent(int direction);
void PrintClassList();
void PrintStudentData();

}  // namespace rq
