/*
 * Makes the lines of a letter from a text with blanks in braces. LetterText supplies the text,
 * from the folder's own letter file or else the built-in one, and FillLetter splits it into lines,
 * fills the blanks of each and wraps the result to the page width. Filling comes before wrapping
 * because a value, the list of dates above all, can be far longer than its blank.
 */
#include "students/letter_text.h"

#include <map>

#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"

namespace rq {

// Each word in braces must be a key of the map in FillLetter; another would be printed as it
// stands, braces included.
const char* const kDefaultLetter =
    "{date}\n"
    "\n"
    "{parent}\n"
    "{street}\n"
    "{city}\n"
    "\n"
    "Dear {parent},\n"
    "\n"
    "Our records show that {student} of class {class} was absent on\n"
    "{absent} school days in {span}, and tardy on {tardies}. This meets the\n"
    "district's attendance threshold of {threshold}.\n"
    "\n"
    "The days absent were: {dates}\n"
    "\n"
    "Every school day counts. Please call the attendance office if you\n"
    "have any questions.\n"
    "\n"
    "Sincerely,\n"
    "\n"
    "\n"
    "The Attendance Office\n";

namespace {

constexpr size_t kWidest = 76;
constexpr size_t kMostLetterBytes = 64 * 1024;

// Dropping the carriage returns makes both kinds of line ending read alike. Empty lines are kept,
// a last line without its newline still counts, and a newline at the very end adds no further
// line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Works from left to right and does not look again at what it has put in, so braces within a value
// are printed as they are. Where the name is unknown, only the brace is copied and the search goes
// on behind it: in "{x{date}" the date is still filled in.
std::string Filled(const std::string& line, const std::map<std::string, std::string>& blanks) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    const size_t close = line[i] == '{' ? line.find('}', i) : std::string::npos;
    if (close != std::string::npos) {
      auto it = blanks.find(line.substr(i + 1, close - i - 1));
      if (it != blanks.end()) {
        out += it->second;
        i = close + 1;
        continue;
      }
    }
    out += line[i++];
  }
  return out;
}

// Breaks at the last space that keeps a line within the width; a word
// longer than the width stands whole.
void AddWrapped(const std::string& line, std::vector<std::string>& out) {
  const size_t indent = line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' ');
  std::string rest = line;
  while (rest.size() > kWidest) {
    // A space at position 76 counts too, since the line before it is then exactly 76 characters
    // long.
    size_t cut = rest.rfind(' ', kWidest);
    // A cut within the indent would give a blank line and leave the rest no shorter, so the loop
    // would not end.
    if (cut == std::string::npos || cut <= indent) break;
    out.push_back(rest.substr(0, cut));
    size_t next = rest.find_first_not_of(' ', cut);
    rest = std::string(indent, ' ') + (next == std::string::npos ? "" : rest.substr(next));
  }
  out.push_back(rest);
}

}  // namespace

std::string LetterText(const std::string& folder) {
  std::string text;
  int readError = 0;
  // Whatever the reason the file cannot be read, the built-in letter takes its place; the error
  // number is not passed on.
  if (ReadWholeFile(JoinPath(folder, kLetterFileName), text, kMostLetterBytes, readError)) return text;
  return kDefaultLetter;
}

std::vector<std::string> FillLetter(const std::string& text, const LetterBlanks& b) {
  const std::map<std::string, std::string> blanks = {
      {"parent", b.parent},   {"street", b.street},       {"city", b.city},
      {"date", b.date},       {"student", b.student},     {"class", b.className},
      {"absent", b.absent},   {"tardies", b.tardies},     {"dates", b.dates},
      {"span", b.span},       {"threshold", b.threshold},
  };
  std::vector<std::string> lines;
  for (const std::string& line : Lines(text)) AddWrapped(Filled(line, blanks), lines);
  return lines;
}

}  // namespace rq
