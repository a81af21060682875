/*
 * Runs RunForm on scripted keystrokes and checks the key it returns and the values it leaves in
 * the caller's vector of fields. Characters go in through type() and other keys through keys();
 * both must be queued before the form runs, in the order they are to be read. Each script ends in
 * End or Esc, which closes the form.
 */
#include "ui/form.h"

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "support/test_support.h"
#include "ui/draw.h"

namespace rq {
namespace {

class FormTest : public test::ScreenTest {};

TEST_F(FormTest, MasksFilterAndUpperCase) {
  // A refused character takes no cell: "12ab34" under "####" drops a and b, so 3 and 4 still fit.
  // Only "!" changes case; the e of "e+5/" stays small under "#".
  struct Case {
    std::string mask, typed, value;
  } cases[] = {
      {"####", "12ab34", "1234"},
      {"###", "-.E", "-.E"},
      {"####", "e+5/", "e5"},
      {"!!!!", "ab c", "AB C"},
      {"!", "f", "F"},
      {"!!!", "a~{z", "A~{"},  // any printable; stops at the width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask + " " + c.typed);
    std::vector<FormField> fields{{30, 20, c.mask, ""}};
    type(c.typed);
    keys({key::End});
    EXPECT_EQ(RunForm(fields), key::End);
    EXPECT_EQ(fields[0].value, c.value);
  }
}

TEST_F(FormTest, EditingKeysWithinAField) {
  struct Case {
    std::vector<int> keys;
    std::string value;
  } cases[] = {
      {{'1', '2'}, "12NE"},  // overstrike at first
      {{key::Ins, 'x'}, "XNONE"},
      {{key::Ins, 'x', key::Ins, 'y'}, "XYONE"},
      {{key::Right, key::Right, key::Backspace}, "NNE"},
      {{key::Backspace, key::Left}, "NONE"},
      {{key::Del, key::Del, key::Del, key::Del, key::Del}, ""},
      // Right stops at the end of the value: no blanks are added.
      {{key::Right, key::Right, key::Right, key::Right, key::Right, key::Right, 's'}, "NONES"},
      {{key::Right, key::Right, key::Home, 'g'}, "GONE"},
  };
  for (const Case& c : cases) {
    // The mask is much wider than NONE, so inserting and typing past the end never meet the width
    // limit.
    std::vector<FormField> fields{{30, 18, std::string(25, '!'), "NONE"}};
    keys(c.keys);
    keys({key::End});
    RunForm(fields);
    EXPECT_EQ(fields[0].value, c.value);
  }
}

TEST_F(FormTest, InsertIntoAFullFieldLosesNothing) {
  // All three cells are taken, so the inserted 9 is dropped rather than pushing the 3 off the end.
  std::vector<FormField> fields{{30, 20, "###", "123"}};
  keys({key::Ins, '9', key::End});
  RunForm(fields);
  EXPECT_EQ(fields[0].value, "123");
}

TEST_F(FormTest, MovementWrapsBothWays) {
  std::vector<FormField> fields{
      {30, 8, "!!!", ""}, {30, 10, "!!!", ""}, {30, 12, "!!!", ""}};
  // Each letter marks the field the cursor has reached. A field is entered at its first cell, so
  // the later d, e and f overwrite A, C and B instead of following them.
  keys({'a', key::Down, 'b', key::Tab, 'c'});
  keys({key::Enter, 'd'});     // past the last field: the first
  keys({key::Up, 'e'});        // before the first: the last
  keys({key::ShiftTab, 'f'});  // the middle one
  keys({key::End});
  EXPECT_EQ(RunForm(fields), key::End);
  EXPECT_EQ(fields[0].value, "D");
  EXPECT_EQ(fields[1].value, "F");
  EXPECT_EQ(fields[2].value, "E");
}

TEST_F(FormTest, StartsAtTheGivenFieldAndEscIsReported) {
  std::vector<FormField> fields{{30, 8, "!!", "AA"}, {30, 10, "!!", "BB"}};
  keys({'z', key::Esc});
  // The start field is counted from 0, so 1 is the "BB" field. Esc does not undo the edit: the
  // value stays "ZB".
  EXPECT_EQ(RunForm(fields, 1), key::Esc);
  EXPECT_EQ(fields[0].value, "AA");
  EXPECT_EQ(fields[1].value, "ZB");
}

TEST_F(FormTest, FieldsAreDrawnAtTheirPlacesAsWideAsTheirMasks) {
  // The dots show where each field ends: "55" is padded to its three cells, and columns 33 and 38
  // keep their dots.
  WriteAt(1, 20, std::string(80, '.'), 7);
  std::vector<FormField> fields{{30, 20, "###", "55"}, {34, 20, "####", "1234"}};
  TheScreen().setCursorShape(CursorShape::Hidden);
  keys({key::End});
  RunForm(fields);
  EXPECT_EQ(row(20).substr(29, 9), "55 .1234.");
  EXPECT_EQ(TheScreen().cursorShape(), CursorShape::Hidden);
}

}  // namespace
}  // namespace rq
