// The menu procedures of attendance and student data.
#pragma once
#include "attendance/transfer_rules.h"

namespace rq {

void NormalUpdate();
void UpdateStudentData();
void TransferStudent(TransferDirection direction);
void PrintClassList();
void PrintStudentData();

}  // namespace rq
