#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/keys.h"

namespace rq {
namespace {

enum Style { Reader, Form };

LineEditor EditorFor(Style style, const std::string& mask, const std::string& text) {
  LineEditor e;
  e.mask = mask;
  e.text = text;
  e.blankFilled = style == Reader;
  e.typingReplaces = style == Reader;
  return e;
}

// Every key of the editor in both of its uses: the reader's blank-filled
// field, whose first typed character replaces a proposed value, and the
// form's field, which holds exactly what was typed.
TEST(LineEditorTest, Keys) {
  using namespace key;
  struct Case {
    Style style;
    std::string mask, initial;
    std::vector<int> keys;
    std::string text;
    int pos;
  } cases[] = {
      {Reader, "********", "", {'s', 'm', 'i'}, "smi", 3},
      {Reader, "********", "SMITH.GR", {'j', 'o'}, "jo", 2},
      {Reader, "********", "SMITH.GR", {End, Backspace, Backspace, Backspace}, "SMITH", 5},
      {Reader, "********", "ABCD", {Right, Del}, "ACD", 1},
      {Reader, "********", "ABCD", {Right, Ins, 'x'}, "AxBCD", 2},
      {Reader, "********", "ABCD", {End, 'E', Home, 'z'}, "zBCDE", 1},
      {Reader, "********", "ABCD", {Left, Backspace, Del}, "BCD", 0},
      {Reader, "********", "", {'1', '2', '3', '4', '5', '6', '7', '8', '9'}, "12345678", 8},
      {Reader, "********", "12345678", {Ins, 'x'}, "12345678", 0},
      // A key that does nothing still ends the proposal: typing then edits.
      {Reader, "********", "ABCD", {F5, 'x'}, "xBCD", 1},
      // The cursor walks over the blanks; typing there fills the gap.
      {Reader, "********", "AB", {Right, Right, Right, Right, 'x'}, "AB  x", 5},
      {Reader, "********", "AB", {End, ' ', ' '}, "AB", 4},
      {Reader, "****", "", {Right, Right, Right, Right, Right}, "", 3},
      // Insert in a field whose last cell is blank pushes only blanks off.
      {Reader, "****", "ABC", {Ins, 'x'}, "xABC", 1},
      {Form, "!!!!!!!!", "NONE", {'1', '2'}, "12NE", 2},
      {Form, "!!!!!!!!", "NONE", {Ins, 'x', Ins, 'y'}, "XYONE", 2},
      {Form, "!!!!!!!!", "NONE", {Right, Right, Backspace}, "NNE", 1},
      {Form, "!!!!!!!!", "NONE", {Backspace, Left}, "NONE", 0},
      {Form, "!!!!!!!!", "NONE", {Del, Del, Del, Del, Del}, "", 0},
      // Right stops at the end of the text: no blanks are added.
      {Form, "!!!!!!!!", "NONE", {Right, Right, Right, Right, Right, Right, 's'}, "NONES", 5},
      {Form, "!!!!!!!!", "AB", {End, 'c'}, "ABC", 3},
      {Form, "!!!!", "", {'a', ' ', ' '}, "A  ", 3},
      {Form, "###", "123", {Ins, '9'}, "123", 0},
      {Form, "####", "", {'1', '2', 'a', 'b', '-', 'e', '/'}, "12-e", 4},
      {Form, "!!!", "", {'a', '~', '{', 'z'}, "A~{", 3},
      // Letters of code page 437: upper-cased in a "!" field where the page
      // has the capital, kept otherwise, refused by a "#" field.
      {Form, "!!!!!", "", {'j', 'o', 's', Cp437Char(0x82)}, "JOS\x90", 4},
      {Form, "!!!!!", "", {Cp437Char(0xA4), Cp437Char(0x87), Cp437Char(0x81)}, "\xA5\x80\x9A", 3},
      {Form, "!!", "", {Cp437Char(0x83), Cp437Char(0xE1)}, "\x83\xE1", 2},
      {Form, "###", "", {Cp437Char(0x82), '1'}, "1", 1},
      {Reader, "********", "", {'j', 'o', 's', Cp437Char(0x82)}, "jos\x82", 4},
      // A character the page cannot hold is not typed and keeps the proposal.
      {Reader, "********", "OLD", {Untypable}, "OLD", 0},
      {Form, "!!!!", "AB", {Untypable, 'c'}, "CB", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.style == Reader ? "reader " : "form ") + c.mask + " " + c.initial +
                 " -> " + c.text);
    LineEditor e = EditorFor(c.style, c.mask, c.initial);
    for (int k : c.keys) e.apply(k);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.pos, c.pos);
  }
}

TEST(LineEditorTest, OutcomesTellTheCallerWhatAKeyDid) {
  using O = LineEditor::Outcome;
  struct Case {
    std::string mask;
    int key;
    O outcome;
  } cases[] = {
      {"!!", 'a', O::Edited},          {"!!", key::Left, O::Edited},
      {"##", 'a', O::Refused},         {"!!", key::Untypable, O::Untypable},
      {"!!", key::Enter, O::NotEditing}, {"!!", key::F1, O::NotEditing},
      {"!!", 1, O::NotEditing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    LineEditor e = EditorFor(Form, c.mask, "");
    EXPECT_EQ(e.apply(c.key), c.outcome);
  }
}

}  // namespace
}  // namespace rq
