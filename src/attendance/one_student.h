// The grid and the form of one student already found (from the student's
// year screen), held, written and journaled as Normal Update and Update
// Student Data write them.
#pragma once
#include <string>

namespace rq {

// The month's grid (month 1 to 12) of the student in the slot; End saves.
// Nothing is shown past a message when the class is held elsewhere, cannot
// be read or has no school days that month.
void UpdateStudentMonth(const std::string& classFile, int slot, int month);

// The student's form; End saves and the roster is sorted as ever. Returns
// the student's slot after the sort (the slot given when nothing changed),
// or 0 when the class could not be read.
int EditStudentOf(const std::string& classFile, int slot);

}  // namespace rq
