#include "import/roster_plan.h"

#include "csv/text_encoding.h"
#include "import/first_lines.h"
#include "platform/console/cp437.h"
#include "platform/files/file_names.h"

namespace rq {

std::string Trimmed(const std::string& cp437) {
  size_t end = cp437.size();
  while (end > 0 && (cp437[end - 1] == ' ' || cp437[end - 1] == '\0')) --end;
  return cp437.substr(0, end);
}

// Only the record's side is trimmed; last and first must come without trailing blanks, as
// FieldInCp437 leaves them.
bool SameStudent(const StudentRecord& r, const std::string& last, const std::string& first) {
  return SameCp437Text(Trimmed(r.lastName.str()), last) &&
         SameCp437Text(Trimmed(r.firstName.str()), first);
}

std::string StudentKey(const std::string& last, const std::string& first) {
  std::string key;
  key.reserve(last.size() + first.size() + 1);
  for (char c : last) key += static_cast<char>(Cp437Upper(static_cast<uint8_t>(c)));
  key += '\0';  // in no name: the parts cannot run into each other
  for (char c : first) key += static_cast<char>(Cp437Upper(static_cast<uint8_t>(c)));
  return key;
}

SlotsByStudent SlotsOfStudents(const ClassRosterTable& roster) {
  SlotsByStudent slots;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (roster[slot].inUse())
      slots[StudentKey(Trimmed(roster[slot].lastName.str()), Trimmed(roster[slot].firstName.str()))].push_back(slot);
  return slots;
}

namespace {

std::string NameOf(const std::string& last, const std::string& first) { return last + ", " + first; }

// The fields a new student gets where the file has no column: those the
// student form starts from.
const char* FormDefault(RosterField f) { return f == kBusRouteField ? "NONE" : ""; }

// The phone as students.csv writes it: one part alone when the other is
// empty, so a prefix alone ("555") reads back as the number it is not,
// unless it is taken as what the student has.
std::string PhoneAsExported(const StudentRecord& r) {
  const std::string prefix = Trimmed(r.phonePrefix.str()), number = Trimmed(r.phoneNumber.str());
  return prefix.empty() || number.empty() ? prefix + number : prefix + "-" + number;
}

bool SexTyped(const std::string& sex) { return sex == "M" || sex == "F"; }

// The sex a line gives the student, against the one the class holds (none
// for a new student): the form's M or F in either case, and for a student
// already there also a blank, which class files hold and every report
// counts, or the very value the class holds, so an exported roster comes
// back unchanged. False with the reason otherwise.
bool SexOfLine(const std::string& given, const std::string* held, std::string& sex, std::string& why) {
  if (held && given == *held) {
    sex = given;
    return true;
  }
  sex = ToUpper(given);
  if (SexTyped(sex) || (held && sex.empty())) return true;
  why = held || !sex.empty() ? "the sex must be M or F, not " + Quoted(sex)
                             : "a new student needs a sex, M or F";
  return false;
}

}  // namespace

RosterPlanner::RosterPlanner(const ClassRosterTable& before, size_t lines)
    : before_(before), named_(kRosterSlots + 1, false), seen_(lines), inClass_(SlotsOfStudents(before)) {
  plan.after = before;
}

void RosterPlanner::take(const RosterLine& one) {
  const RosterLine* line = &one;
  ClassRosterTable& roster = plan.after;
  auto refuse = [&](RosterField f, const std::string& why) {
    plan.refused.add({line->line, line->columns[static_cast<size_t>(f)], RosterFieldName(f), why});
  };
  const std::string name = NameOf(line->last(), line->first());
  const std::string key = StudentKey(line->last(), line->first());
  if (const int twin = seen_.note(key, line->line); twin != line->line) {
    refuse(kLastNameField, "a duplicate student: " + Quoted(name) + " is also on line " +
                               std::to_string(twin));
    return;
  }

  const auto held = inClass_.find(key);
  const size_t matches = held == inClass_.end() ? 0 : held->second.size();
  const int match = matches == 1 ? held->second.front() : 0;
  if (matches > 1) {
    refuse(kLastNameField, "a duplicate student: the class holds " + std::to_string(matches) +
                               " students named " + Quoted(name));
    return;
  }

  const auto& givenSex = line->values[kSexField];
  std::string sex, why;
  if (match) {
    const std::string held = Trimmed(roster[match].sex.str());
    if (givenSex && !SexOfLine(*givenSex, &held, sex, why)) {
      refuse(kSexField, why);
      return;
    }
    named_[static_cast<size_t>(match)] = true;
    StudentRecord& r = roster[match];
    StudentPlan change{line->line, name, line->last(), line->first(), {}};
    const bool samePhone = line->values[kPhonePrefixField] && line->phone == PhoneAsExported(r);
    for (int f = 0; f < kRosterFields; ++f) {
      auto value = line->values[static_cast<size_t>(f)];
      if (!value || (samePhone && (f == kPhonePrefixField || f == kPhoneNumberField))) continue;
      if (f == kSexField) value = sex;
      const std::string old = Trimmed(RosterFieldText(r, static_cast<RosterField>(f)));
      if (old == *value) continue;
      change.changes.push_back({static_cast<RosterField>(f), old, *value});
      SetRosterField(r, static_cast<RosterField>(f), *value);
    }
    if (change.changes.empty())
      ++plan.unchanged;
    else
      plan.changes.push_back(std::move(change));
    return;
  }

  while (freeFrom_ <= kRosterSlots && roster[freeFrom_].inUse()) ++freeFrom_;
  const int free = freeFrom_ <= kRosterSlots ? freeFrom_ : 0;
  if (!free) {
    refuse(kLastNameField, "the class already holds 50 students; " + Quoted(name) + " is not added");
    return;
  }
  if (!givenSex) {
    refuse(kSexField, "a new student needs a sex, M or F, and the file has no sex column");
    return;
  }
  if (!SexOfLine(*givenSex, nullptr, sex, why)) {
    refuse(kSexField, why);
    return;
  }
  // As the student form stores a new student: every field set, the day
  // codes the slot holds kept.
  StudentRecord& r = roster[free];
  for (int f = 0; f < kRosterFields; ++f) {
    auto value = line->values[static_cast<size_t>(f)];
    if (f == kSexField) value = sex;
    SetRosterField(r, static_cast<RosterField>(f), value ? *value : FormDefault(static_cast<RosterField>(f)));
  }
  r.attendanceCode.set("N");
  plan.adds.push_back({line->line, name, line->last(), line->first(), {}});
  named_[static_cast<size_t>(free)] = true;
}

void RosterPlanner::finish() {
  seen_ = FirstLines(0);  // a class of many lines frees its table before the next is planned
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (before_[slot].inUse() && !named_[static_cast<size_t>(slot)])
      plan.kept.push_back(NameOf(Trimmed(before_[slot].lastName.str()), Trimmed(before_[slot].firstName.str())));
}

}  // namespace rq
