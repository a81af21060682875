/*
 * Puts two questions on cleared screens, first the span and then the threshold, and leaves both
 * answers in the caller's AbsenceQuestions. The outer loop holds the span list and the inner one
 * the kind and its number, so leaving the inner loop without an answer asks for the span again.
 * What the caller passes in sets where the lists open, so earlier answers come back when it asks
 * again with the same object.
 */
#include "students/absence_questions.h"

#include <string>
#include <vector>

#include "data/month_names.h"
#include "platform/console/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_picker.h"

namespace rq {

namespace {

// The three kinds as the list shows them, each with the number offered.
struct KindItem {
  ThresholdKind kind;
  const char* text;
  const char* prompt;
  int offered;
  int most;
};
// The rows must stand in the order of ThresholdKind's values counted from 0: the list is opened on
// the kind plus 1, while the row picked is looked up here by its number less 1.
const KindItem kKinds[] = {
    {ThresholdKind::PercentOfDays, " Percent of days enrolled ", " Percent of days enrolled: ", 10, 100},
    {ThresholdKind::DaysAbsent, " Days absent              ", " Days absent: ", 10, 255},
    {ThresholdKind::DaysInARow, " Days absent in a row     ", " Days absent in a row: ", 5, 255},
};

void Heading(const std::string& title, const std::string& question) {
  ClearScreen();
  TitleBox(title);
  WriteCentred(5, question, StandardAttr());
  EscBox(" Press ESC to QUIT ");
}

}  // namespace

bool AskAbsenceQuestions(const std::string& title, AbsenceQuestions& asked) {
  std::vector<std::string> spans = {" Year to date "};
  for (const char* m : MonthNames) spans.push_back(std::string(" ") + m + "          ");
  for (;;) {
    Heading(title, "For the year to date or for which month");
    // Item 1 is the year to date, so an item is the month plus 1: month 9 opens the list on item
    // 10.
    PickResult span = PickFromList(spans, ListPickerLayout{7, 13, 0}, asked.month + 1);
    if (!span.chosen()) {
      ClearScreen();
      return false;
    }
    // Stored before the threshold is asked, so that Esc there returns to the list with this span
    // still marked.
    asked.month = span.item - 1;
    for (;;) {
      Heading(title, "Held against which threshold");
      std::vector<std::string> kinds;
      for (const KindItem& k : kKinds) kinds.push_back(k.text);
      PickResult kind = PickFromList(kinds, ListPickerLayout{7, 3, 0},
                                     static_cast<int>(asked.threshold.kind) + 1);
      if (!kind.chosen()) break;
      const KindItem& k = kKinds[kind.item - 1];
      const long offered = asked.threshold.kind == k.kind ? asked.threshold.value : k.offered;
      NumberResult n = ReadNumber(20, 14, k.prompt, 3, 1, k.most, offered);
      if (n.lastKey == key::Esc) {
        asked.threshold.kind = k.kind;
        continue;
      }
      asked.threshold = {k.kind, static_cast<int>(n.value)};
      ClearScreen();
      return true;
    }
  }
}

}  // namespace rq
