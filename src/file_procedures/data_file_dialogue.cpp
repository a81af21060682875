#include "file_procedures/data_file_dialogue.h"

#include "ui/draw.h"

namespace rq {

namespace {

void NotFound() { Message(31, 12, "No such file found"); }

int WriteFailed(int status) {
  if (status != 0) MessageCentred(" Error writing file - nothing changed ");
  ClearScreen();
  return status;
}

}  // namespace

ReadClassResult ReadClass(const std::string& name) {
  ClearScreen();
  PleaseWait("Please Wait - Reading Class File");
  ReadClassResult result = LoadClassFile(name, ClassRoster());
  if (result == ReadClassResult::NotFound) NotFound();
  if (result == ReadClassResult::Incomplete) {
    Message(29, 12, "Incomplete File Found!");
    Message(27, 12, "Retrieve File From Backup!");
  }
  ClearScreen();
  return result;
}

int WriteClass(const std::string& name) {
  PleaseWait("Please Wait - Writing Class File");
  return WriteFailed(SaveClassFile(name, ClassRoster()));
}

bool ReadCalendar(const std::string& name) {
  PleaseWait("Please Wait - Reading Calendar File");
  bool found = LoadCalendarFile(name, SchoolCalendar());
  if (!found) NotFound();
  ClearScreen();
  return found;
}

int WriteCalendar(const std::string& name) {
  PleaseWait("Please Wait - Writing Calendar File");
  return WriteFailed(SaveCalendarFile(name, SchoolCalendar()));
}

}  // namespace rq
