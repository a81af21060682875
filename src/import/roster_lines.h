// The lines of a roster file: which class, which student, and the fields
// it gives, each already checked against the class file's layout.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/class_file.h"
#include "import/import_table.h"

namespace rq {

// The personal fields a roster sets, in the class file's order.
enum RosterField {
  kFirstNameField, kLastNameField, kSexField, kStreetField, kCityField, kBusRouteField,
  kPhonePrefixField, kPhoneNumberField, kParentNameField, kRosterFields
};

// The field's column name, as students.csv has it ("phone" for both parts).
const char* RosterFieldName(RosterField field);
// The field of a student record.
const std::string RosterFieldText(const StudentRecord& r, RosterField field);
void SetRosterField(StudentRecord& r, RosterField field, const std::string& cp437);

struct RosterLine {
  int line = 0;
  std::string classFile;  // as the file names it (UTF-8)
  // Code page 437 text; no value where the file has no such column.
  std::array<std::optional<std::string>, kRosterFields> values;
  std::array<int, kRosterFields> columns{};  // each field's column, from 1; 0 for none
  std::string phone;  // the phone column's text as given (code page 437)
  const std::string& last() const { return *values[kLastNameField]; }
  const std::string& first() const { return *values[kFirstNameField]; }
};

struct RosterLines {
  std::vector<RosterLine> lines;    // the lines that can be used
  std::vector<Refusal> refused;     // the others, with no class to go under
  std::vector<std::string> unread;  // header columns not read
};

// False with the reason when the header lacks what every line needs.
[[nodiscard]] bool ReadRosterLines(const ImportTable& table, RosterLines& out, std::string& error);

}  // namespace rq
