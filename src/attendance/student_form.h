// The ten-field student data form: its layout, how a record fills it and
// how its values go back into the record.
#pragma once
#include <string>
#include <vector>

#include "data/class_file.h"
#include "ui/form.h"

namespace rq {

// The fields in their order of movement, each starting from its default
// and then from the stored value where that is not blank.
std::vector<FormField> StudentFormFields(const StudentRecord& r);
// Copies the ten values into the record; its day codes stay as they are.
void StoreStudentForm(const std::vector<FormField>& fields, StudentRecord& r);
// The line that says what the form edits: the class file, the slot and
// whose record it is, or that the slot is new.
std::string StudentFormHeading(const std::string& classFile, int slot, const StudentRecord& r);
// Draws the help box, the heading, the labels and the row-24 line.
void DrawStudentFormScreen(const std::string& heading);
// The form screen and the form, run again after the sex message until the
// sex is M or F or the user leaves: key::End (fields valid) or key::Esc.
// Esc on fields that were changed asks once before they are dropped.
int EditStudentForm(std::vector<FormField>& fields, const std::string& heading);

}  // namespace rq
