#include "data/class_file.h"

#include "platform/files/file_reading.h"
#include "platform/files/replacing_save.h"

namespace rq {

bool StudentRecord::inUse() const {
  // Compared as text: a shorter name compares by what it has, so "LI" is
  // in use and an empty name is not.
  return lastName.str().substr(0, 4) > std::string(4, ' ');
}

std::string EncodeStudent(const StudentRecord& r) {
  std::string out;
  out.reserve(StudentRecord::kSize);
  r.firstName.encode(out);
  r.lastName.encode(out);
  r.sex.encode(out);
  r.street.encode(out);
  r.city.encode(out);
  r.busRoute.encode(out);
  r.phonePrefix.encode(out);
  r.phoneNumber.encode(out);
  r.attendanceCode.encode(out);
  r.parentName.encode(out);
  r.dayCodes.encode(out);
  return out;
}

// Each field begins where the one before it ends, and the last fills the
// record.
using At = StudentFieldAt;
static_assert(At::kLastName == At::kFirstName + TextField<15>::kSize);
static_assert(At::kSex == At::kLastName + TextField<25>::kSize);
static_assert(At::kStreet == At::kSex + TextField<1>::kSize);
static_assert(At::kCity == At::kStreet + TextField<30>::kSize);
static_assert(At::kBusRoute == At::kCity + TextField<20>::kSize);
static_assert(At::kPhonePrefix == At::kBusRoute + TextField<25>::kSize);
static_assert(At::kPhoneNumber == At::kPhonePrefix + TextField<3>::kSize);
static_assert(At::kAttendanceCode == At::kPhoneNumber + TextField<4>::kSize);
static_assert(At::kParentName == At::kAttendanceCode + TextField<1>::kSize);
static_assert(At::kDayCodes == At::kParentName + TextField<20>::kSize);
static_assert(StudentRecord::kSize == At::kDayCodes + TextField<255>::kSize);

void DecodeStudentInto(const char* p, StudentRecord& r) {
  r.firstName.decode(p + At::kFirstName);
  r.lastName.decode(p + At::kLastName);
  r.sex.decode(p + At::kSex);
  r.street.decode(p + At::kStreet);
  r.city.decode(p + At::kCity);
  r.busRoute.decode(p + At::kBusRoute);
  r.phonePrefix.decode(p + At::kPhonePrefix);
  r.phoneNumber.decode(p + At::kPhoneNumber);
  r.attendanceCode.decode(p + At::kAttendanceCode);
  r.parentName.decode(p + At::kParentName);
  r.dayCodes.decode(p + At::kDayCodes);
}

StudentRecord DecodeStudent(const char* p) {
  StudentRecord r;
  DecodeStudentInto(p, r);
  return r;
}

FileLoad DecodeClassBytes(const std::string& bytes, ClassRosterTable& roster) {
  roster.RecordCount = 0;
  size_t whole = bytes.size() / StudentRecord::kSize;
  for (size_t i = 0; i < whole; ++i) {
    ++roster.RecordCount;
    // Records past the 50th are counted but have no slot.
    if (roster.RecordCount <= kRosterSlots)
      DecodeStudentInto(bytes.data() + i * StudentRecord::kSize, roster[roster.RecordCount]);
  }
  FileLoad load{LoadResult::Read, roster.RecordCount};
  if (bytes.size() % StudentRecord::kSize != 0) {
    load.result = LoadResult::PartialRecord;
  } else if (roster.RecordCount != kRosterSlots) {
    BlankRoster(roster);
    load.result = LoadResult::Incomplete;
  }
  return load;
}

FileLoad LoadClassFile(const std::string& name, ClassRosterTable& roster, LoadAccess access) {
  std::string bytes;
  // A program that only reads names a failed read and goes on; the
  // procedures stop with a run-time error.
  int readError = 0;
  bool found = access == LoadAccess::ReadWrite ? ReadExistingFile(name, bytes, kClassFileReadBytes)
                                               : ReadWholeFile(name, bytes, kClassFileReadBytes, readError);
  if (readError != 0) return {LoadResult::ReadError, 0, readError};
  if (!found) return {};
  return DecodeClassBytes(bytes, roster);
}

std::string ClassFileBytes(const ClassRosterTable& roster) {
  // The roster has 50 slots; a count left from a longer file writes no
  // more than there are.
  int count = roster.RecordCount;
  if (count > kRosterSlots) count = kRosterSlots;
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += EncodeStudent(roster[i]);
  return bytes;
}

int SaveClassFile(const std::string& name, const ClassRosterTable& roster, const FileStamp* unchanged,
                  SaveQueue* queue) {
  return ReplaceFile(name, ClassFileBytes(roster), unchanged, queue);
}

StudentRecord BlankStudent() {
  auto blank = [](auto& field) { field.set(std::string(field.kCapacity, ' ')); };
  StudentRecord r;
  blank(r.firstName);
  blank(r.lastName);
  blank(r.sex);
  blank(r.street);
  blank(r.city);
  blank(r.busRoute);
  blank(r.phonePrefix);
  blank(r.phoneNumber);
  blank(r.attendanceCode);
  blank(r.parentName);
  blank(r.dayCodes);
  return r;
}

void BlankRoster(ClassRosterTable& roster) {
  const StudentRecord blank = BlankStudent();
  for (StudentRecord& r : roster.slots) r = blank;
}

std::string ClassCalendarName(const std::string& classFileName) {
  std::string name;
  ClassCalendarNameInto(classFileName, name);
  return name;
}

void ClassCalendarNameInto(const std::string& classFileName, std::string& name) {
  name.assign(classFileName);
  // The extension is always the last three characters.
  if (name.size() >= 3) name[name.size() - 3] = 'C';
}

std::string PickListLine(const StudentRecord& r) {
  std::string line = r.lastName.str() + ", " + r.firstName.str();
  return line.substr(0, 42);
}

}  // namespace rq
