/*
 * Turns a student record into ten editable form fields, runs the form and puts the values back
 * into the record. One layout table gives each field its place, mask and default, and both the
 * reading and the storing of values go by its row order. The editor changes the field list alone,
 * so the record keeps its old values until the caller stores the fields after End.
 */
#include "attendance/student_form.h"

#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"

namespace rq {

namespace {

struct FieldLayout {
  const char* label;  // nullptr: the phone number follows the prefix
  int labelCol, labelRow;
  int col, row;
  char maskChar;
  int width;
  const char* defaultValue;
};

// StoredValues, StoreStudentForm and the two index constants below go by these row positions, so a
// row moved here must move there too. The last name, for instance, is row 1, stored[1] and
// fields[1].
const FieldLayout kLayout[] = {
    {"First Name:", 15, 8, 30, 8, '!', 15, ""},
    {" Last Name:", 15, 10, 30, 10, '!', 25, ""},
    {"  Sex[M/F]:", 15, 12, 30, 12, '!', 1, "M"},
    {"    Street:", 15, 14, 30, 14, '!', 30, ""},
    {"     City:", 15, 16, 30, 16, '!', 20, ""},
    {"Bus Route:", 15, 18, 30, 18, '!', 25, "NONE"},
    {"    Phone:", 15, 20, 30, 20, '#', 3, ""},
    {nullptr, 0, 0, 34, 20, '#', 4, ""},
    {"    Attendance Code:", 40, 20, 61, 20, '!', 1, "N"},
    {"      Parent's Name:", 5, 22, 30, 22, '!', 20, ""},
};
constexpr int kSexField = 2;
constexpr int kPhonePrefixField = 6;
// Between the help box and the first field: beside the fixed texts.
constexpr int kHeadingRow = 7;
// Below the row-24 line, on a row the form does not use.
constexpr int kQuestionRow = 25;

bool IsBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::vector<std::string> StoredValues(const StudentRecord& r) {
  return {r.firstName.str(),   r.lastName.str(),    r.sex.str(),
          r.street.str(),      r.city.str(),        r.busRoute.str(),
          r.phonePrefix.str(), r.phoneNumber.str(), r.attendanceCode.str(),
          r.parentName.str()};
}

}  // namespace

std::vector<FormField> StudentFormFields(const StudentRecord& r) {
  std::vector<std::string> stored = StoredValues(r);
  std::vector<FormField> fields;
  for (size_t i = 0; i < std::size(kLayout); ++i) {
    const FieldLayout& f = kLayout[i];
    FormField field;
    field.col = f.col;
    field.row = f.row;
    field.mask = std::string(static_cast<size_t>(f.width), f.maskChar);
    // Every field starts from its default, so nothing of the student edited
    // before shows through.
    field.value = IsBlank(stored[i]) ? f.defaultValue : stored[i];
    field.handsOnWhenFull = i == kPhonePrefixField;
    fields.push_back(field);
  }
  return fields;
}

// Defaults are stored like typed text: a blank bus route opens as NONE and goes into the record as
// NONE. The record is overwritten in place, so a caller that needs the old values copies them
// first.
void StoreStudentForm(const std::vector<FormField>& fields, StudentRecord& r) {
  r.firstName.set(fields[0].value);
  r.lastName.set(fields[1].value);
  r.sex.set(fields[2].value);
  r.street.set(fields[3].value);
  r.city.set(fields[4].value);
  r.busRoute.set(fields[5].value);
  r.phonePrefix.set(fields[6].value);
  r.phoneNumber.set(fields[7].value);
  r.attendanceCode.set(fields[8].value);
  r.parentName.set(fields[9].value);
}

std::string StudentFormHeading(const std::string& classFile, int slot, const StudentRecord& r) {
  std::string whose = "new student";
  if (r.inUse()) {
    whose = PickListLine(r);
    // Cuts trailing spaces: in "AB  " the last other character is at 1, so erasing starts at 2. An
    // all-blank line gives npos, which wraps to 0 and leaves an empty name.
    whose.erase(whose.find_last_not_of(' ') + 1);
  }
  return " " + BaseName(classFile) + "  slot " + std::to_string(slot) + ": " + whose + " ";
}

void DrawStudentFormScreen(const std::string& heading) {
  ClearScreen();
  DrawBox(2, 1, 78, 6, Frame::Single, HelpAttr());
  WriteCentred(2, "Use the UP and DOWN ARROW keys to move to NEXT and PRECEEDING fields.",
               HelpAttr());
  WriteCentred(3, "The HOME key moves the cursor to the beginning of the line.          ",
               HelpAttr());
  WriteCentred(4, "The INSERT key toggles between INSERT and OVERSTRIKE modes.          ",
               HelpAttr());
  WriteCentred(kHeadingRow, heading.substr(0, kScreenCols), StandardAttr());
  for (const FieldLayout& f : kLayout)
    if (f.label) WriteAt(f.labelCol, f.labelRow, f.label, StandardAttr());
  WriteCentred(24, "Press END key to complete input or ESC to quit without saving changes",
               ErrorAttr());
}

namespace {

bool SameValues(const std::vector<FormField>& a, const std::vector<FormField>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].value != b[i].value) return false;
  return true;
}

// "N" is offered, so a reflex Enter keeps the typing; Esc again drops it.
bool DropChanges() {
  const std::string question = " Leave without saving the changes? ";
  const int col = CentredColumn(question.size() + 1);
  const YesNoResult r = ReadYesNo(col, kQuestionRow, question, Offered::No);
  // EditStudentForm draws the screen once, before its loop, so the question is blanked here before
  // the form goes on.
  WriteAt(1, kQuestionRow, std::string(kScreenCols, ' '), StandardAttr());
  return r.yes || r.lastKey == key::Esc;
}

}  // namespace

int EditStudentForm(std::vector<FormField>& fields, const std::string& heading) {
  DrawStudentFormScreen(heading);
  // Copied with the defaults already filled in, so a default shown for a blank field does not
  // count as a change.
  const std::vector<FormField> loaded = fields;
  int field = 0;
  for (;;) {
    int k = RunForm(fields, field, &field);
    if (k != key::End) {
      if (SameValues(fields, loaded) || DropChanges()) return key::Esc;
      continue;
    }
    // After the sex message the form starts again at the first field; a declined Esc skips this
    // reset and goes on with the field RunForm left.
    field = 0;
    const std::string& sex = fields[kSexField].value;
    if (sex == "M" || sex == "F") return key::End;
    Message(26, 12, " Sex must be either M or F! ");
  }
}

}  // namespace rq
