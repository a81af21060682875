#include "ui/pickers.h"

#include "platform/folders.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/file_browser.h"
#include "ui/tables.h"

namespace rq {

namespace {

std::string padded(std::string s, size_t width) {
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

int gradeLevelPicker(const std::string& title) {
  clearScreen();
  titleBox(title);
  escBox(" Press ESC to Quit ");
  std::vector<std::string> items;
  for (const auto& g : GradeLevelTable) items.push_back(padded(g.label, kGradeItemWidth));
  PickResult r = pickFromList(items, ListPickerLayout{4, 18, 0});
  if (!r.chosen()) {
    clearScreen();
    return 0;
  }
  return r.item;
}

std::string classPicker(const std::string& mask, const std::string& title) {
  clearScreen();
  titleBox(title);
  escBox(" Press ESC to QUIT ");
  BrowseResult r = browseFiles(mask);
  if (!r.chosen || r.path.empty()) {
    clearScreen();
    return "";
  }
  return r.path;
}

int studentPicker(const std::vector<std::string>& items, const std::string& title) {
  titleBox(title);
  escBox(" Press ESC to QUIT ");
  PickResult r = pickFromList(items, ListPickerLayout{7, 12, 0});
  return r.chosen() ? r.item : 0;
}

int dayPicker(const std::string& title, const std::vector<std::string>& dates, int startItem) {
  titleBox(title);
  writeCentred(24, " Press ESC to QUIT ", errorAttr());
  ListPickerLayout layout;
  layout.firstRow = 5;
  layout.visibleRows = 17;
  layout.dateJump = true;
  PickResult r = pickFromList(dates, layout, startItem);
  return r.chosen() ? r.item : 0;
}

PickResult monthPicker(const std::string& title) {
  int h = static_cast<int>(title.size() / 2);
  drawBox(36 - h, 1, 44 + h, 3, Frame::Double, helpAttr());
  writeCentredIn(36 - h, 44 + h, 2, title, helpAttr());
  std::vector<std::string> items(MonthNames.begin(), MonthNames.end());
  return pickFromList(items, ListPickerLayout{7, 12, 0});
}

void existingFilesList(const std::string& mask) {
  titleBox(" Existing Files ");
  drawBox(1, 5, 80, 22, Frame::Single, standardAttr());
  std::vector<std::string> names = findFiles(mask);
  int shown = std::min(static_cast<int>(names.size()), kNamesPerColumn * kColumns);
  for (int i = 0; i < shown; ++i) {
    int col = kFirstNameCol + (i / kNamesPerColumn) * kColumnStep;
    int row = kFirstNameRow + i % kNamesPerColumn;
    writeAt(col, row, names[i].substr(0, kNameWidth), standardAttr());
  }
}

}  // namespace rq
