// students.csv: one row per listed student of every class file.
#pragma once
#include <string>
#include <string_view>

#include "data/class_file.h"

namespace rq {

extern const std::string_view kStudentsHeader;

// "555-0142"; one part alone when the other is blank.
std::string PhoneText(const StudentRecord& r);

// The rows of one class; grade is its grade level, 1 to 16.
void AppendStudentRows(std::string& out, const std::string& classFile, int grade,
                       const ClassRosterTable& roster);

}  // namespace rq
