// The attendance letter: a plain text the office can edit, read from the
// data folder (a plain default when it has none), with named blanks that
// each letter fills for its student.
#pragma once
#include <string>
#include <vector>

namespace rq {

// In the data folder beside the classes.
constexpr const char* kLetterFileName = "rq_letter.txt";

// The letter used when the folder has no letter file; shipped as that file.
extern const char* const kDefaultLetter;

// What fills the blanks {parent}, {street}, {city}, {date}, {student},
// {class}, {absent}, {tardies}, {dates}, {span} and {threshold}.
struct LetterBlanks {
  std::string parent, street, city, date, student, className, absent, tardies, dates, span,
      threshold;
};

// The letter file's text, its line ends CR LF or LF; the default when the
// folder has none or it cannot be read.
std::string LetterText(const std::string& folder = ".");

// The letter's lines with every blank filled (a name in braces that is no
// blank stays as it stands). A filled line longer than 76 characters goes
// on in the next, indented as it was.
std::vector<std::string> FillLetter(const std::string& text, const LetterBlanks& blanks);

}  // namespace rq
