#include "ui/field_reader.h"

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "support/test_support.h"
#include "ui/colours.h"

namespace rq {
namespace {

const std::string kInvalid = "Invalid number - press any key to resume";
const std::string kRange = "Error value must be in the range 1993 to 2100 - press any key to resume";

class FieldReaderTest : public test::ScreenTest {
 protected:
  // True when the text stood on the screen at a key read from the given one on.
  bool seenSince(size_t firstKey, const std::string& text) const {
    const auto& s = backend.screensAtKeys();
    for (size_t i = firstKey; i < s.size(); ++i)
      if (s[i].find(text) != std::string::npos) return true;
    return false;
  }
};

// The year reader's road: each entry, then the error (if any) and its
// acknowledging key, until a value or Esc ends it.
TEST_F(FieldReaderTest, NumberReaderRefusesBadEntriesAndKeepsAsking) {
  struct Case {
    std::vector<std::string> entries;  // each typed, then Enter
    bool escAtEnd;
    long value;
    int lastKey;
    bool invalidShown, rangeShown;
  } cases[] = {
      {{"1993"}, false, 1993, key::Enter, false, false},
      {{"2100"}, false, 2100, key::Enter, false, false},
      {{"abc", "1993"}, false, 1993, key::Enter, true, false},
      {{"1992", "2101", "1994"}, false, 1994, key::Enter, false, true},
      {{"19x3"}, true, 2000, key::Esc, true, false},
      {{}, true, 2000, key::Esc, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries.empty() ? "Esc" : c.entries.front());
    size_t keysBefore = backend.screensAtKeys().size();
    size_t tonesBefore = backend.tones().size();
    for (size_t i = 0; i < c.entries.size(); ++i) {
      type(c.entries[i]);
      keys({key::Enter});
      if (i + 1 < c.entries.size() || c.escAtEnd) keys({' '});  // acknowledges the error line
    }
    if (c.escAtEnd) keys({key::Esc});
    NumberResult r = ReadNumber(15, 12, " What year ? ", 4, 1993, 2100, 2000);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.lastKey, c.lastKey);
    EXPECT_EQ(seenSince(keysBefore, kInvalid), c.invalidShown);
    EXPECT_EQ(seenSince(keysBefore, kRange), c.rangeShown);
    EXPECT_EQ(backend.tones().size() > tonesBefore, c.invalidShown || c.rangeShown);
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
}

TEST_F(FieldReaderTest, NumberErrorStandsOnRow24InErrorColoursAndIsRemoved) {
  type("abc");
  keys({key::Enter});
  // While the error line waits, row 24 holds it; check at the next key.
  keys({' ', key::Esc});
  WriteAt(1, 24, std::string(80, '.'), StandardAttr());
  ReadNumber(15, 12, " Day? ", 2, 1, 31, 1);
  const auto& screens = backend.screensAtKeys();
  ASSERT_GE(screens.size(), 5u);
  const std::string row24 = screens[4].substr(23 * 81, 80);
  EXPECT_NE(row24.find(kInvalid), std::string::npos);
  EXPECT_EQ(row(24), std::string(80, '.'));  // put back after the key
  // One for the "c" the two-wide field had no room for, one for the error.
  EXPECT_EQ(backend.tones().size(), 2u);
}

TEST_F(FieldReaderTest, NumberFieldShowsItsValueAndAnEmptyFieldIsNotTaken) {
  // "0" is shown; Del empties the field and Enter on the empty field is refused.
  keys({key::Del, key::Enter, ' ', '5', key::Enter});
  NumberResult r = ReadNumber(20, 12, " Day? ", 2, 0, 31, 0);
  EXPECT_NE(backend.screensAtKeys().front().find(" Day? 0 "), std::string::npos);
  EXPECT_TRUE(seenOnScreen(kInvalid));
  EXPECT_EQ(r.value, 5);
  EXPECT_EQ(r.lastKey, key::Enter);
}

TEST_F(FieldReaderTest, EditingKeysInATextField) {
  struct Case {
    std::string initial;
    std::vector<int> keys;
    std::string text;
  } cases[] = {
      {"", {'s', 'm', 'i', 't', 'h'}, "smith"},
      // The first typed character replaces a proposed value.
      {"SMITH.GR", {'j', 'o'}, "jo"},
      {"RQ_93", {}, "RQ_93"},
      // After a movement key the value is edited in place.
      {"SMITH.GR", {key::End, key::Backspace, key::Backspace, key::Backspace}, "SMITH"},
      {"ABCD", {key::Right, key::Del}, "ACD"},
      {"ABCD", {key::Right, 'x'}, "AxCD"},
      {"ABCD", {key::Right, key::Ins, 'x'}, "AxBCD"},
      {"ABCD", {key::End, 'E', key::Home, 'z'}, "zBCDE"},
      {"ABCD", {key::Left, key::Backspace, key::Del}, "BCD"},
      // Typing stops at the field's width.
      {"", {'1', '2', '3', '4', '5', '6', '7', '8', '9'}, "12345678"},
      // Insert into a full field loses nothing.
      {"12345678", {key::Ins, 'x'}, "12345678"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    keys(c.keys);
    keys({key::Enter});
    TextResult r = ReadText(25, 24, " Enter New File Name ", 8, c.initial, Frame::Double);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.lastKey, key::Enter);
  }
}

TEST_F(FieldReaderTest, TextFieldFrameEscAndCursor) {
  TheScreen().setCursorShape(CursorShape::Hidden);
  keys({key::Esc});
  TextResult r = ReadText(25, 24, " Enter New File Name ", 8, "OLD", Frame::Double);
  EXPECT_EQ(r.lastKey, key::Esc);
  EXPECT_EQ(r.text, "OLD");
  // A double frame one column and one row around prompt and field.
  EXPECT_EQ(TheScreen().at(24, 23).ch, 201);
  EXPECT_EQ(TheScreen().at(25 + 21 + 8, 25).ch, 188);
  EXPECT_EQ(row(24).substr(24, 29), " Enter New File Name OLD     ");
  EXPECT_EQ(TheScreen().at(46, 24).attr, StandardAttr());
  // Cursor was on the field's first character while it waited, shape given back.
  EXPECT_EQ(TheScreen().cursorCol(), 46);
  EXPECT_EQ(TheScreen().cursorShape(), CursorShape::Hidden);
}

TEST_F(FieldReaderTest, YesNoField) {
  struct Case {
    int key;
    Offered offered;
    bool yes;
    int lastKey;
  } cases[] = {
      {'y', Offered::No, true, 'Y'},   {'Y', Offered::No, true, 'Y'},  {'n', Offered::Yes, false, 'N'},
      {'N', Offered::Yes, false, 'N'},   {key::Enter, Offered::Yes, true, key::Enter},
      {key::Enter, Offered::No, false, key::Enter}, {key::Esc, Offered::Yes, true, key::Esc},
      {key::Esc, Offered::No, false, key::Esc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    keys({'x', c.key});  // other keys are ignored
    YesNoResult r = ReadYesNo(30, 12, "Print this report?", c.offered);
    EXPECT_EQ(r.yes, c.yes);
    EXPECT_EQ(r.lastKey, c.lastKey);
    EXPECT_EQ(row(12).substr(29, 19), std::string("Print this report?") + (c.yes ? "Y" : "N"));
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
}

}  // namespace
}  // namespace rq
