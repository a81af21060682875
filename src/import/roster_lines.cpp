/*
 * Turns a batch of CSV rows into RosterLine values. The header is looked up afresh on each call,
 * so a call without rows still checks it and lists its unread columns. A row passes through its
 * shape, its class, its fields and its last name in that order, and the first fault refuses it and
 * ends its turn. kColumns ties each RosterField to a column name and width by position, so its
 * order must stay that of the enum. The field getter and setter give the planner the same fields
 * on a StudentRecord.
 */
#include "import/roster_lines.h"

#include "data/class_file_name.h"
#include "data/grade_levels.h"
#include "import/class_name_rule.h"
#include "platform/files/file_names.h"

namespace rq {

namespace {

struct FieldColumn {
  const char* name;
  size_t width;
};

// Phone is one column holding both parts; its width is checked per part.
constexpr FieldColumn kColumns[kRosterFields] = {
    {"first_name", 15}, {"last_name", 25}, {"sex", 1},     {"street", 30},     {"city", 20},
    {"bus_route", 25},  {"phone", 3},      {"phone", 4},   {"parent_name", 20}};

std::string Upper(const std::string& s) { return ToUpper(s); }

// "555-0142", "5550142" or "0142" into prefix and number.
bool SplitPhone(const std::string& phone, std::string& prefix, std::string& number,
                std::string& why) {
  // The first dash splits, so "555-01-42" leaves the number "01-42", too long and refused. Without
  // a dash only seven characters are split; anything else is taken as a number, so "555" becomes
  // the number "555" with no prefix.
  const size_t dash = phone.find('-');
  if (dash != std::string::npos) {
    prefix = phone.substr(0, dash);
    number = phone.substr(dash + 1);
  } else if (phone.size() == 7) {
    prefix = phone.substr(0, 3);
    number = phone.substr(3);
  } else {
    prefix.clear();
    number = phone;
  }
  if (prefix.size() > 3 || number.size() > 4) {
    why = "\"" + phone + "\" is no phone number of the form 555-0142 (a 3-letter prefix, a 4-letter number)";
    return false;
  }
  return true;
}

}  // namespace

const char* RosterFieldName(RosterField field) { return kColumns[field].name; }

const std::string RosterFieldText(const StudentRecord& r, RosterField field) {
  switch (field) {
    case kFirstNameField: return r.firstName.str();
    case kLastNameField: return r.lastName.str();
    case kSexField: return r.sex.str();
    case kStreetField: return r.street.str();
    case kCityField: return r.city.str();
    case kBusRouteField: return r.busRoute.str();
    case kPhonePrefixField: return r.phonePrefix.str();
    case kPhoneNumberField: return r.phoneNumber.str();
    case kParentNameField: return r.parentName.str();
    // The count of the fields, not a field: it gives an empty text here and sets nothing in
    // SetRosterField.
    case kRosterFields: break;
  }
  return {};
}

void SetRosterField(StudentRecord& r, RosterField field, const std::string& v) {
  switch (field) {
    case kFirstNameField: r.firstName.set(v); break;
    case kLastNameField: r.lastName.set(v); break;
    case kSexField: r.sex.set(v); break;
    case kStreetField: r.street.set(v); break;
    case kCityField: r.city.set(v); break;
    case kBusRouteField: r.busRoute.set(v); break;
    case kPhonePrefixField: r.phonePrefix.set(v); break;
    case kPhoneNumberField: r.phoneNumber.set(v); break;
    case kParentNameField: r.parentName.set(v); break;
    case kRosterFields: break;
  }
}

bool ReadRosterLines(const ImportTable& table, RosterLines& out, std::string& error) {
  const int classFile = table.column("class_file");
  const int className = table.column("class");
  const int grade = table.column("grade");
  // With a class_file column the grade is only a cross-check; without one, class and grade
  // together have to make the file name.
  if (classFile < 0 && (className < 0 || grade < 0)) {
    error = "the header needs a class_file column, or class and grade";
    return false;
  }
  int columns[kRosterFields];
  // Both phone parts are named "phone" and so get the same column.
  for (int f = 0; f < kRosterFields; ++f) columns[f] = table.column(kColumns[f].name);
  // RosterLine's last() and first() dereference their values unchecked; requiring both columns
  // here is what guarantees those values are set.
  for (const char* needed : {"last_name", "first_name"})
    if (table.column(needed) < 0) {
      error = std::string("the header needs a ") + needed + " column";
      return false;
    }
  for (size_t c = 0; c < table.header.size(); ++c) {
    const std::string& name = table.header[c];
    // A class column beside class_file is not used, so it is listed as unread.
    bool read = name == "class_file" || name == "grade" || (name == "class" && classFile < 0);
    for (const FieldColumn& f : kColumns) read = read || name == f.name;
    if (!read) out.unread.push_back(name.empty() ? "(column " + std::to_string(c + 1) + ")" : name);
  }

  out.lines.reserve(table.rows.size());
  // Each row must end in exactly one push, to lines or to refused: TakeBatch in the scan pairs the
  // rows with the lines by line number and takes a row without a line as refused.
  for (const CsvRecord& row : table.rows) {
    Refusal refusal;
    // This comes before any field is read, since the indexes below hold only for a row as long as
    // the header.
    if (RowRefusal(table, row, refusal)) {
      out.refused.push_back(refusal);
      continue;
    }
    auto refuse = [&](int column, const std::string& why) {
      out.refused.push_back({row.line, column + 1, table.header[static_cast<size_t>(column)], why});
    };
    RosterLine line;
    line.line = row.line;
    // A missing column is -1 and becomes 0, the mark for none.
    for (int f = 0; f < kRosterFields; ++f) line.columns[static_cast<size_t>(f)] = columns[f] + 1;
    // The class: its file name, or its name and grade code.
    const std::string gradeText = grade >= 0 ? row.fields[static_cast<size_t>(grade)] : "";
    if (classFile >= 0) {
      line.classFile = row.fields[static_cast<size_t>(classFile)];
      if (line.classFile.empty()) {
        refuse(classFile, "no class file named");
        continue;
      }
      if (std::string why = ClassNameRefusal(line.classFile); !why.empty()) {
        refuse(classFile, why);
        continue;
      }
      const int level = GradeLevelOfClassFile(line.classFile);
      // A blank grade is let through, as the class file's name already settles the level.
      if (!gradeText.empty() && Upper(gradeText) != Upper(GradeLevelOf(level).code)) {
        refuse(grade, "the grade " + gradeText + " is not that of the class file " + line.classFile);
        continue;
      }
    } else {
      const std::string name = row.fields[static_cast<size_t>(className)];
      if (name.empty()) {
        refuse(className, "no class named");
        continue;
      }
      // Levels count from 1, so 0 is left to mean that no code matched.
      int level = 0;
      for (int g = 1; g <= kGradeLevels; ++g)
        if (Upper(gradeText) == Upper(GradeLevelOf(g).code)) level = g;
      if (level == 0) {
        refuse(grade, "unknown grade \"" + gradeText + "\"");
        continue;
      }
      line.classFile = name + "." + Upper(GradeLevelOf(level).code);
      // The name is checked only once joined with the grade code; a refusal goes under the class
      // column, the grade being known by now.
      if (std::string why = ClassNameRefusal(line.classFile); !why.empty()) {
        refuse(className, why);
        continue;
      }
    }

    bool ok = true;
    for (int f = 0; ok && f < kRosterFields; ++f) {
      // A missing column leaves the value unset, and the planner then keeps what the student has;
      // a blank field in a present column gives an empty text, which can blank out the old one.
      // The phone number is skipped because the prefix's turn fills both parts.
      if (columns[f] < 0 || f == kPhoneNumberField) continue;
      std::string value;
      // Eight is the whole phone, "555-0142": three, the dash and four. SplitPhone then checks
      // each part.
      const size_t width = f == kPhonePrefixField ? 8 : kColumns[f].width;
      if (!FieldInCp437(table, row, columns[f], width, value, refusal)) {
        out.refused.push_back(refusal);
        ok = false;
        break;
      }
      if (f == kPhonePrefixField) {
        std::string prefix, number, why;
        if (!SplitPhone(value, prefix, number, why)) {
          refuse(columns[f], why);
          ok = false;
          break;
        }
        // The planner compares this whole text with the phone as exported, which the two parts
        // alone could not show: "555" may have been a prefix.
        line.phone = value;
        line.values[kPhonePrefixField] = prefix;
        line.values[kPhoneNumberField] = number;
        continue;
      }
      line.values[f] = value;
    }
    if (!ok) continue;
    const std::string& last = line.last();
    if (last.empty()) {
      refuse(columns[kLastNameField], "no last name");
      continue;
    }
    // The reports count a student only under a name that begins above "@".
    if (static_cast<unsigned char>(last[0]) <= '@') {
      // The byte is compared unsigned, so a name beginning with Ä (0x8E in code page 437) passes,
      // where a signed char would be negative and fail. A digit or a leading blank is refused.
      refuse(columns[kLastNameField],
             "the last name " + Quoted(last) + " must begin with a letter (the reports would not list it)");
      continue;
    }
    out.lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace rq
