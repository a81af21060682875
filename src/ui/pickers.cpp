/*
 * Puts titles and key hints around two shared pickers, PickFromList and BrowseFiles, and turns
 * their results into a 1-based position or a path, with 0 or an empty string when nothing was
 * chosen. PickStudent and MonthPicker hand back the whole result instead, so their callers must
 * check the last key. ExistingFilesList only draws and reads no key.
 */
#include "ui/pickers.h"

#include "platform/files/folders.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/file_browser.h"
#include "data/grade_levels.h"
#include "data/month_names.h"

namespace rq {

namespace {

std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

constexpr int kGradeItemWidth = 25;

// The existing-files list: six columns of sixteen names.
constexpr int kNamesPerColumn = 16;
constexpr int kColumns = 6;
constexpr int kFirstNameCol = 2;
constexpr int kColumnStep = 13;
constexpr int kFirstNameRow = 6;
// A name longer than a PC name would run into the next column.
constexpr size_t kNameWidth = 12;

}  // namespace

int GradeLevelPicker(const std::string& title) {
  ClearScreen();
  TitleBox(title);
  EscBox(" Press ESC to Quit ");
  std::vector<std::string> items;
  for (const auto& g : GradeLevelTable) items.push_back(Padded(g.label, kGradeItemWidth));
  PickResult r = PickFromList(items, ListPickerLayout{4, 18, 0});
  if (!r.chosen()) {
    ClearScreen();
    return 0;
  }
  // The position is the index in GradeLevelTable plus one, so the order of that table fixes what
  // callers receive.
  return r.item;
}

std::string ClassPicker(const std::string& mask, const std::string& title) {
  ClearScreen();
  TitleBox(title);
  EscBox(" Press ESC to QUIT ");
  BrowseResult r = BrowseFiles(mask);
  if (!r.chosen || r.path.empty()) {
    ClearScreen();
    return "";
  }
  return r.path;
}

int StudentPicker(const std::vector<std::string>& items, const std::string& title) {
  PickResult r = PickStudent(items, title, 1);
  return r.chosen() ? r.item : 0;
}

// Does not clear the screen, unlike GradeLevelPicker. When alsoEndsWith ends the pick, chosen() is
// false although item still holds the highlighted line.
PickResult PickStudent(const std::vector<std::string>& items, const std::string& title, int startItem,
                       int alsoEndsWith) {
  TitleBox(title);
  EscBox(" Press ESC to QUIT ");
  ListPickerLayout layout{7, 12, 0};
  layout.alsoEndsWith = alsoEndsWith;
  return PickFromList(items, layout, startItem);
}

int DayPicker(const std::string& title, const std::vector<std::string>& dates, int startItem) {
  TitleBox(title);
  WriteCentred(24, " Press ESC to QUIT ", ErrorAttr());
  ListPickerLayout layout;
  layout.firstRow = 5;
  layout.visibleRows = 17;
  layout.dateJump = true;
  PickResult r = PickFromList(dates, layout, startItem);
  return r.chosen() ? r.item : 0;
}

PickResult MonthPicker(const std::string& title) {
  // The box grows by half the title on each side: 10 characters give h = 5 and columns 31 to 49.
  int h = static_cast<int>(title.size() / 2);
  DrawBox(36 - h, 1, 44 + h, 3, Frame::Double, HelpAttr());
  WriteCentredIn(36 - h, 44 + h, 2, title, HelpAttr());
  std::vector<std::string> items(MonthNames.begin(), MonthNames.end());
  return PickFromList(items, ListPickerLayout{7, 12, 0});
}

void ExistingFilesList(const std::string& mask) {
  TitleBox(" Existing Files ");
  DrawBox(1, 5, 80, 22, Frame::Single, StandardAttr());
  std::vector<std::string> names = FindFiles(mask);
  int shown = std::min(static_cast<int>(names.size()), kNamesPerColumn * kColumns);
  for (int i = 0; i < shown; ++i) {
    // Filled downwards: the 17th name (i = 16) goes to column 15, row 6. The sixth column starts
    // at 67, and 12 characters end at 78, inside the frame.
    int col = kFirstNameCol + (i / kNamesPerColumn) * kColumnStep;
    int row = kFirstNameRow + i % kNamesPerColumn;
    WriteAt(col, row, names[i].substr(0, kNameWidth), StandardAttr());
  }
}

}  // namespace rq
