/*
 * Draws all the fields once, then edits them one at a time: each visit builds a fresh LineEditor
 * from the field's mask and value and writes the text back when EditField returns. The key it
 * returns decides whether the form ends or which neighbour opens next. Insert mode and a handed-on
 * digit outlive the editor in local variables.
 */
#include "ui/form.h"

#include <string>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/line_editor.h"

namespace rq {

namespace {

void DrawField(const FormField& f) {
  std::string shown = f.value;
  shown.resize(f.mask.size(), ' ');
  WriteAt(f.col, f.row, shown, StandardAttr());
}

bool EndsFieldEdit(int k) {
  switch (k) {
    case key::End: case key::Esc:
    case key::Up: case key::ShiftTab:
    case key::Down: case key::Tab: case key::Enter:
      return true;
    default:
      return false;
  }
}

}  // namespace

int RunForm(std::vector<FormField>& fields, int startField, int* endField) {
  if (fields.empty()) return key::Esc;
  const int count = static_cast<int>(fields.size());
  for (FormField& f : fields) {
    if (f.value.size() > f.mask.size()) f.value.resize(f.mask.size());
    DrawField(f);
  }
  CursorShape before = TheScreen().cursorShape();
  TheScreen().setCursorShape(CursorShape::Normal);
  int current = (startField >= 0 && startField < count) ? startField : 0;
  bool insert = false;  // the mode stays as toggled from field to field
  int handed = 0;       // a digit the field before handed on, typed first here
  for (;;) {
    FormField& f = fields[static_cast<size_t>(current)];
    LineEditor editor;
    editor.mask = f.mask;
    editor.text = f.value;
    editor.insert = insert;
    editor.handsOnWhenFull = f.handsOnWhenFull;
    if (handed) {
      // Typed at the start of the field, as the cursor stands on entering it.
      if (editor.apply(handed) != LineEditor::Outcome::Edited) Tone(880, 150);
      handed = 0;
    }
    const int k = EditField(editor, f.col, f.row, EndsFieldEdit);
    // Stored before the end test, so Esc keeps the edits made in this field just as End does.
    f.value = editor.text;
    insert = editor.insert;
    if (k == key::End || k == key::Esc) {
      TheScreen().setCursorShape(before);
      if (endField) *endField = current;
      return k;
    }
    // Only a digit is carried over; "-", "." or a space moves on without being typed.
    if (!EndsFieldEdit(k) && k >= '0' && k <= '9') handed = k;
    const int step = (k == key::Up || k == key::ShiftTab) ? -1 : 1;
    // In C++ the remainder keeps its sign, so count is added: Up from field 0 of 3 gives -1, then
    // 2.
    current = ((current + step) % count + count) % count;
  }
}

}  // namespace rq
