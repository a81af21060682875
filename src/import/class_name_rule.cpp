/*
 * Checks a class name from a CSV file from the widest fault to the narrowest: control characters,
 * path separators, a drive's colon, the shape of the name, then the grade code. The first check
 * that fails gives the text returned, so the order decides which reason the user reads.
 */
#include "import/class_name_rule.h"

#include "data/class_file_name.h"

namespace rq {

namespace {

bool NameLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string ClassNameRefusal(const std::string& classFile) {
  const std::string quoted = "\"" + classFile + "\"";
  for (char ch : classFile) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // without this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return quoted + " holds a control character; no class name does";
  }
  // Either system's separator, and a drive's colon: the name would reach
  // another folder (an absolute path, "..", C:NAME).
  if (classFile.find_first_of("/\\") != std::string::npos)
    return quoted + " is a path; a class is named by its bare name in the data folder";
  if (classFile.find(':') != std::string::npos)
    return quoted + " names a drive; a class is named by its bare name in the data folder";
  const size_t dot = classFile.find('.');
  // The first period's place is the name's length: SMITH.GR1 has it at 5, while ".GR1" with 0 and
  // a nine-letter name with 9 fail.
  bool name = dot != std::string::npos && dot >= 1 && dot <= 8;
  for (size_t i = 0; name && i < dot; ++i) name = NameLetter(classFile[i]);
  if (!name || classFile.find('.', dot + 1) != std::string::npos)
    return quoted + " is no class name (1 to 8 letters, digits or _, a period, the grade code)";
  if (GradeLevelOfClassFile(classFile) == 0)
    return "unknown grade: the extension of " + classFile + " is no grade code";
  return {};
}

}  // namespace rq
