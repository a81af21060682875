// The student record, the class roster and the class file: 50 records of
// 410 bytes. A roster belongs to whoever reads a class into it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/file_load.h"
#include "data/text_field.h"
#include "platform/files/file_stamp.h"

#include "platform/files/save_queue.h"

namespace rq {

struct StudentRecord {
  TextField<15> firstName;       // offset 0
  TextField<25> lastName;        // 16
  TextField<1> sex;              // 42
  TextField<30> street;          // 44
  TextField<20> city;            // 75
  TextField<25> busRoute;        // 96
  TextField<3> phonePrefix;      // 122
  TextField<4> phoneNumber;      // 126
  TextField<1> attendanceCode;   // 131
  TextField<20> parentName;      // 133
  TextField<255> dayCodes;       // 154; character i belongs to calendar entry i

  static constexpr size_t kSize = 410;
  // Day code of calendar entry i (1 to 255), whatever the length byte says.
  char dayCode(int i) const { return dayCodes.at(static_cast<size_t>(i)); }
  void setDayCode(int i, char c) { dayCodes.setAt(static_cast<size_t>(i), c); }
  // The empty-slot rule: in use when the first four last-name characters
  // compare greater than four spaces.
  bool inUse() const;
  bool operator==(const StudentRecord&) const = default;
};

// Where each field of a student record begins among its 410 bytes (at its
// length byte): the decoder and the in-place reads below both lay a record
// out by these.
struct StudentFieldAt {
  static constexpr size_t kFirstName = 0, kLastName = 16, kSex = 42, kStreet = 44, kCity = 75,
                          kBusRoute = 96, kPhonePrefix = 122, kPhoneNumber = 126,
                          kAttendanceCode = 131, kParentName = 133, kDayCodes = 154;
};

// A student record where it lies among a class file's bytes, for a count
// that asks a few fields of every record and copies none of them. Each
// answers as the same field of the decoded record does.
struct StudentRecordView {
  const char* p;  // the record's 410 bytes

  uint8_t lastNameLength() const { return LengthAt(StudentFieldAt::kLastName); }
  char lastNameFirst() const { return p[StudentFieldAt::kLastName + 1]; }  // lastName.at(1)
  uint8_t sexLength() const { return LengthAt(StudentFieldAt::kSex); }
  char sexFirst() const { return p[StudentFieldAt::kSex + 1]; }
  uint8_t attendanceCodeLength() const { return LengthAt(StudentFieldAt::kAttendanceCode); }
  char attendanceCodeFirst() const { return p[StudentFieldAt::kAttendanceCode + 1]; }
  // As StudentRecord::dayCode: entry i (1 to 255), whatever the length byte says.
  char dayCode(int i) const { return p[StudentFieldAt::kDayCodes + static_cast<size_t>(i)]; }

 private:
  uint8_t LengthAt(size_t field) const { return static_cast<uint8_t>(p[field]); }
};

constexpr int kRosterSlots = 50;
// What a class file is read to: a valid one and one record more, enough to
// see that a longer file is not a class file without reading all of a huge
// one.
constexpr size_t kClassFileReadBytes = (kRosterSlots + 1) * StudentRecord::kSize;

struct ClassRosterTable {
  std::array<StudentRecord, kRosterSlots> slots{};
  int RecordCount = 0;  // records the last read found (it reads no more than 51)
  // Slots count from 1.
  StudentRecord& operator[](int i) { return slots[static_cast<size_t>(i - 1)]; }
  const StudentRecord& operator[](int i) const { return slots[static_cast<size_t>(i - 1)]; }
};

std::string EncodeStudent(const StudentRecord& r);
StudentRecord DecodeStudent(const char* p);  // Pre: p points at 410 bytes.
// The same into a record in place (every byte of it is set).
void DecodeStudentInto(const char* p, StudentRecord& r);

// The class file rules: whole records in order into slots 1 to 50, and
// RecordCount the number of whole records (those past the 50th are
// counted, not kept). After a trailing partial record the whole ones stay
// stored (PartialRecord); any count but 50 blanks every slot (Incomplete).
FileLoad DecodeClassBytes(const std::string& bytes, ClassRosterTable& roster);
// Whether DecodeClassBytes reads these bytes as a class (Read): exactly 50
// whole records.
inline bool IsWholeClassFile(const std::string& bytes) {
  return bytes.size() == static_cast<size_t>(kRosterSlots) * StudentRecord::kSize;
}
// Record slot (1 to 50) of a whole class file's bytes, in place.
inline StudentRecordView RecordInPlace(const std::string& bytes, int slot) {
  return {bytes.data() + static_cast<size_t>(slot - 1) * StudentRecord::kSize};
}

// Reads the class file (no more than 51 records of it) into roster and
// decodes it; a file the access does not take is NotFound. Shows nothing.
[[nodiscard]] FileLoad LoadClassFile(const std::string& name, ClassRosterTable& roster,
                                     LoadAccess access = LoadAccess::ReadWrite);
// Slots 1 to RecordCount, atomically: 0 or the error, the old file whole.
// With unchanged (a class held for a change), a file that is no longer that
// one just before the rename is not written over: kChangedOnDisk. With a
// queue, the flush and rename are left to it (see WriteWholeFile).
[[nodiscard]] int SaveClassFile(const std::string& name, const ClassRosterTable& roster,
                                const FileStamp* unchanged = nullptr, SaveQueue* queue = nullptr);
// The bytes SaveClassFile writes: slots 1 to RecordCount.
std::string ClassFileBytes(const ClassRosterTable& roster);
// Every field of all 50 slots set to spaces at its full capacity.
void BlankRoster(ClassRosterTable& roster);
// One slot as BlankRoster leaves it.
StudentRecord BlankStudent();
// The class file name with the first extension character replaced by "C".
std::string ClassCalendarName(const std::string& classFileName);
// The same into name, whose room is used again from one class to the next.
void ClassCalendarNameInto(const std::string& classFileName, std::string& name);

// "LAST, FIRST" cut to 42 characters: the student pickers' line.
std::string PickListLine(const StudentRecord& r);

}  // namespace rq
