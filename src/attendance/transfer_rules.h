// What a transfer in or out does to one student's day codes.
#pragma once
#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq {

enum class TransferDirection { In, Out };

// The last day a transfer looks at; day 255 is never touched.
constexpr int kLastTransferDay = 254;

// Whether a transfer stays in the district.
enum class TransferScope { WithinDistrict, OutsideDistrict };

// R in / U out within the district, Y in / Z out from or to another.
char TransferCode(TransferDirection direction, TransferScope scope);

// First day of attendance d (1 to 254): the days before it get the code
// unless the student has a transfer out on record (a return keeps the days
// of its first stay); from d on, the calendar's codes.
void TransferIn(StudentRecord& student, const SchoolCalendarTable& calendar, int d, char code);

// Last day of attendance d (1 to 254): every later day gets the code.
void TransferOut(StudentRecord& student, int d, char code);

}  // namespace rq
