#include "records/backup_names.h"

#include <cstring>

#include "data/class_file_name.h"
#include "ui/colours.h"

namespace rq {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// The PC's name characters besides letters and digits; none of them
// separates folders on either system.
bool IsNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("_-$#&!%'()@^{}~", c) != nullptr;
}

}  // namespace

DataFileKind KindOfDataFileName(const std::string& name) {
  if (SameIgnoringCase(name, kColourFileName)) return DataFileKind::Colours;
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 8) return DataFileKind::None;
  for (size_t i = 0; i < dot; ++i)
    if (!IsNameCharacter(name[i])) return DataFileKind::None;
  const std::string ext = name.substr(dot + 1);
  if (ext.empty() || ext.size() > 3) return DataFileKind::None;
  for (char c : ext)
    if (!IsNameCharacter(c)) return DataFileKind::None;
  if (SameIgnoringCase(ext, "CAL")) return DataFileKind::MasterCalendar;
  if (GradeLevelOfClassFile(name) != 0) return DataFileKind::ClassFile;
  // The class calendar's extension is its class file's with C for the G.
  if (Upper(ext[0]) == 'C' && GradeLevelOfClassFile(name.substr(0, dot) + ".G" + ext.substr(1)) != 0)
    return DataFileKind::ClassCalendar;
  return DataFileKind::None;
}

}  // namespace rq
