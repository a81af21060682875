/*
 * Turns a screen's cells into rows of text and rows of role letters, then compares two such
 * pictures or prints one as source. The roles depend on the colour scheme set at the moment of
 * capture. A comparison gathers every difference in one stream, and an empty stream means the
 * pictures agree.
 */
#include "support/screen_picture.h"

#include <sstream>

#include "platform/console/cp437.h"

namespace rq::test {

namespace {

// Three bytes are the longest form needed, since the code page's characters all lie below U+10000.
// U+2588 becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char RoleOf(uint8_t attr, const ColourScheme& c) {
  const std::pair<uint8_t, char> roles[] = {
      {AttrOf(c.standardFg, c.standardBg), '.'}, {AttrOf(c.helpFg, c.helpBg), 'h'},
      {AttrOf(c.errorFg, c.errorBg), 'e'},       {AttrOf(c.errorFg, c.helpBg), 'p'},
      {AttrOf(c.helpFg, c.standardBg), 'k'},     {AttrOf(15, 1), 'b'},
  };
  for (const auto& [a, role] : roles)
    if (a == attr) return role;
  return '?';
}

// The glyphs of one line, one string a cell, so columns can be compared.
std::vector<std::string> Glyphs(const std::string& line) {
  std::vector<std::string> out;
  for (size_t i = 0; i < line.size();) {
    size_t n = 1;
    // The lead byte tells how many bytes the glyph takes: 0xE2 begins one of three.
    const auto lead = static_cast<unsigned char>(line[i]);
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    out.push_back(line.substr(i, n));
    i += n;
  }
  return out;
}

// A cell that one line lacks counts as different: "abc" against "abXd" gives two spaces and two
// carets.
std::string Marks(const std::string& a, const std::string& b) {
  const std::vector<std::string> ga = Glyphs(a), gb = Glyphs(b);
  std::string marks;
  for (size_t i = 0; i < std::max(ga.size(), gb.size()); ++i)
    marks += i < ga.size() && i < gb.size() && ga[i] == gb[i] ? ' ' : '^';
  return marks;
}

void CompareLines(const char* what, const std::vector<std::string>& expected,
                  const std::vector<std::string>& actual, std::ostringstream& diff) {
  if (expected.size() != actual.size())
    diff << what << ": " << expected.size() << " lines expected, " << actual.size() << " taken\n";
  // Rows past the shorter picture are not shown one by one; the line on the two counts reports
  // them.
  for (size_t r = 0; r < std::min(expected.size(), actual.size()); ++r) {
    if (expected[r] == actual[r]) continue;
    // The twelve spaces before the marks are as wide as "  expected |", so each caret stands under
    // its cell.
    diff << what << " row " << r + 1 << ":\n  expected |" << expected[r] << "|\n  actual   |"
         << actual[r] << "|\n            " << Marks(expected[r], actual[r]) << "\n";
  }
}

const std::string kStandardRow(kScreenCols, '.');

}  // namespace

ColourScheme DistinctColours() {
  ColourScheme s;
  s.standardFg = 7;
  s.standardBg = 0;
  s.helpFg = 14;
  s.helpBg = 3;
  s.errorFg = 15;
  s.errorBg = 4;
  return s;
}

ScreenPicture PictureOf(const ScreenCells& cells) {
  ScreenPicture p;
  const ColourScheme& scheme = Colours();
  for (int r = 0; r < kScreenRows; ++r) {
    std::string text, roles;
    for (int c = 0; c < kScreenCols; ++c) {
      // Cells lie row by row: row 2, column 5 of an 80-column screen is cell 165.
      const Cell& cell = cells[static_cast<size_t>(r * kScreenCols + c)];
      AppendUtf8(text, kCp437ToUnicode[cell.ch]);
      roles += RoleOf(cell.attr, scheme);
    }
    p.text.push_back(text);
    p.roles.push_back(roles);
  }
  return p;
}

::testing::AssertionResult SamePicture(const ScreenPicture& expected, const ScreenPicture& actual) {
  std::ostringstream diff;
  CompareLines("text", expected.text, actual.text, diff);
  std::vector<std::string> roles = expected.roles;
  // Rows left out at the end are filled in as standard, so 3 stated rows against 25 taken are
  // compared as 25. Surplus stated rows are not cut and show up as a difference in count.
  if (roles.size() < actual.roles.size()) roles.resize(actual.roles.size(), kStandardRow);
  CompareLines("roles", roles, actual.roles, diff);
  if (diff.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen differs from its picture\n"
                                       << diff.str() << "the whole screen taken:\n"
                                       << PictureSource(actual);
}

std::string PictureSource(const ScreenPicture& picture) {
  auto literal = [](const std::string& line) {
    std::string s = "    \"";
    for (char c : line) {
      if (c == '"' || c == '\\') s += '\\';
      s += c;
    }
    return s + "\",\n";
  };
  std::ostringstream out;
  out << "{{\n";
  for (const std::string& line : picture.text) out << literal(line);
  out << "}, {\n";
  // Drops the standard rows at the end only; one between coloured rows stays, or the rows below it
  // would move up.
  size_t coloured = picture.roles.size();
  while (coloured > 0 && picture.roles[coloured - 1] == kStandardRow) --coloured;
  for (size_t r = 0; r < coloured; ++r) out << literal(picture.roles[r]);
  out << "}}\n";
  return out.str();
}

ScreenPicture WithFolderAsPattern(ScreenPicture picture, const std::string& folder) {
  std::string pattern = "/tmp/rqtest-XXXXXX";
  // The pattern is 18 characters long, so a folder of 30 gets 12 spaces after it. A folder shorter
  // than the pattern would widen its row.
  if (pattern.size() < folder.size()) pattern.resize(folder.size(), ' ');
  for (std::string& line : picture.text)
    if (size_t at = line.find(folder); at != std::string::npos) line.replace(at, folder.size(), pattern);
  return picture;
}

}  // namespace rq::test
