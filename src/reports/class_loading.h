// The class files of a data folder and each class with its class calendar,
// read without a lock and without writing anything. A damaged file is
// reported in words, never with a stop of the program.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq {

struct DistrictClassFile {
  std::string name;  // as it lies in the folder
  int grade = 0;     // 1 to 16: the grade level whose code is its extension
};

// The files of the folder whose extension is a grade code (in any case),
// in grade order and by name within a grade.
std::vector<DistrictClassFile> DistrictClassFiles(const std::string& folder);

struct LoadedClass {
  bool complete = false;    // exactly 50 records were read
  std::string problem;      // why not
  ClassRosterTable roster;  // meaningful when complete
  bool haveCalendar = false;
  std::string calendarProblem;  // why the class has no calendar
  SchoolCalendarTable calendar;
};

// Reads the class file and its class calendar into loaded (every field of
// it is set anew).
void LoadClass(const std::string& folder, const std::string& classFile, LoadedClass& loaded);

}  // namespace rq
