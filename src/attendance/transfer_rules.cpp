#include "attendance/transfer_rules.h"

namespace rq {

char TransferCode(TransferDirection direction, TransferScope scope) {
  const bool within = scope == TransferScope::WithinDistrict;
  if (direction == TransferDirection::In) return within ? 'R' : 'Y';
  return within ? 'U' : 'Z';
}

void TransferIn(StudentRecord& student, const SchoolCalendarTable& calendar, int d, char code) {
  char last = student.dayCode(kLastTransferDay);
  bool transferredOut = last == 'U' || last == 'Z';
  if (!transferredOut)
    for (int i = 1; i < d; ++i) student.setDayCode(i, code);
  // The stored byte, as class creation copied it.
  for (int i = d; i <= kLastTransferDay; ++i) student.setDayCode(i, calendar[i].code.at(1));
}

void TransferOut(StudentRecord& student, int d, char code) {
  // Also for d = 1: a student who leaves after the first day is away from
  // day 2 on, like any other.
  for (int i = d + 1; i <= kLastTransferDay; ++i) student.setDayCode(i, code);
}

}  // namespace rq
