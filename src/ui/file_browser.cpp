#include "ui/file_browser.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "platform/program/local_time.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/path_text.h"

namespace rq {

namespace {

// The box stands between rows 4 and 22 so the callers' title box and Esc
// line stay visible; the short box leaves more of the caller's screen.
constexpr int kCol1 = 11, kCol2 = 69;
constexpr int kTopRow = 4;
constexpr int kLongBottom = 22, kShortBottom = 13;
// The columns between the two edges: 69 - 11 - 1 = 57.
constexpr int kInner = kCol2 - kCol1 - 1;

// One line of the list. ReadListing leaves the size of folders at 0, and for the parent entry the
// time as well.
struct Entry {
  std::string name;
  bool isDir = false;
  bool isParent = false;
  long long size = 0;
  time_t time = 0;
  size_t native = 0;  // position in the directory's own order
};

enum class SortBy { Native, Name, Extension, Size, Time };

const char* SortName(SortBy s) {
  switch (s) {
    case SortBy::Native: return "Native";
    case SortBy::Name: return "Name";
    case SortBy::Extension: return "Ext";
    case SortBy::Size: return "Size";
    case SortBy::Time: return "Time";
  }
  return "";
}

// Time leads back to Native, so five presses of F2 end where they began.
SortBy NextSort(SortBy s) {
  switch (s) {
    case SortBy::Native: return SortBy::Name;
    case SortBy::Name: return SortBy::Extension;
    case SortBy::Extension: return SortBy::Size;
    case SortBy::Size: return SortBy::Time;
    case SortBy::Time: return SortBy::Native;
  }
  return SortBy::Native;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lowered(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Text after the last dot in lower case: "A.TAR.GZ" gives "gz", ".profile" gives "profile", and a
// name without a dot gives an empty string, which sorts first when ascending.
std::string ExtensionOf(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : Lowered(name.substr(dot + 1));
}

std::string CurrentDir() { return WorkingDirectory(); }

struct Listing {
  std::vector<Entry> dirs;   // ".." first when there is a parent
  std::vector<Entry> files;  // the files matching the mask
  long long totalSize = 0;
};

// Subdirectories (never hidden ones) and the matching files, each in the
// order the directory returns them.
Listing ReadListing(const std::string& mask) {
  Listing l;
  if (!IsTopFolder(CurrentDir())) {
    Entry up;
    up.name = "..";
    up.isDir = up.isParent = true;
    l.dirs.push_back(up);
  }
  FolderListing found = ListFolder(mask);
  // One count runs on through folders and files, so a later Native sort can bring back the order
  // ListFolder gave. The parent shares 0 with the first folder, but SortEntries never compares it.
  size_t order = 0;
  for (const FolderEntry& f : found.folders) {
    Entry en;
    en.name = f.name;
    en.isDir = true;
    en.time = f.time;
    en.native = order++;
    l.dirs.push_back(en);
  }
  for (const FolderEntry& f : found.files) {
    Entry en;
    en.name = f.name;
    en.size = f.size;
    en.time = f.time;
    en.native = order++;
    l.files.push_back(en);
    l.totalSize += en.size;
  }
  return l;
}

// Extension, Size and Time fall back on the name when equal. Folders all have size 0, so sorting
// by Size lists them by name.
bool Before(const Entry& a, const Entry& b, SortBy by) {
  switch (by) {
    case SortBy::Native: return a.native < b.native;
    case SortBy::Name: return Lowered(a.name) < Lowered(b.name);
    case SortBy::Extension: {
      std::string ea = ExtensionOf(a.name), eb = ExtensionOf(b.name);
      if (ea != eb) return ea < eb;
      return Lowered(a.name) < Lowered(b.name);
    }
    case SortBy::Size:
      if (a.size != b.size) return a.size < b.size;
      return Lowered(a.name) < Lowered(b.name);
    case SortBy::Time:
      if (a.time != b.time) return a.time < b.time;
      return Lowered(a.name) < Lowered(b.name);
  }
  return false;
}

// Descending swaps the arguments rather than negating the result: equal entries must compare false
// both ways, as stable_sort requires. The fallback on the name is reversed with it.
void SortEntries(std::vector<Entry>& v, SortBy by, bool descending) {
  auto first = v.begin();
  if (first != v.end() && first->isParent) ++first;  // ".." stays on top
  std::stable_sort(first, v.end(), [&](const Entry& a, const Entry& b) {
    return descending ? Before(b, a, by) : Before(a, b, by);
  });
}

std::string Fit(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// Text that is too long is returned whole, so no digit of a size is lost here; ItemLine cuts the
// finished line instead.
std::string RightAligned(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// The characters of the longest path the Alt-C field takes: Windows'
// MAX_PATH less its ending zero.
constexpr int kLongestPath = 259;

std::string ItemLine(const Entry& e) {
  std::string size = e.isDir ? "<DIR>" : std::to_string(e.size);
  std::string when;
  if (!e.isParent) {
    char buf[32];
    std::tm tm{};
    time_t t = e.time;
    LocalTimeOf(t, tm);
    if (std::strftime(buf, sizeof buf, "%m/%d/%y %H:%M", &tm)) when = buf;
  }
  return Fit(" " + Fit(e.name, 28) + RightAligned(size, 10) + "  " + when, kInner);
}

// The path shown under the title: its end, when it is too long.
std::string PathLine(const std::string& dir) { return Fit(" " + FitPath(dir, kInner - 2), kInner); }

struct Browser {
  std::string mask;
  Listing listing;
  std::vector<Entry> items;
  SortBy sortBy = SortBy::Native;
  bool descending = false;
  bool longBox = true;
  int current = 0;
  int top = 0;
  // The caller's screen beneath the long box, saved once by BrowseFiles and used for every full
  // redraw and at the end.
  SavedRect under;
  // What the screen shows of the box, so a cursor step within the view
  // rewrites only the two rows whose highlight changes.
  struct Shown {
    bool valid = false;
    int top = 0, current = 0;
    bool longBox = true;
  } shown;

  int bottomRow() const { return longBox ? kLongBottom : kShortBottom; }
  int firstItemRow() const { return kTopRow + 3; }
  int lastItemRow() const { return bottomRow() - 2; }  // the count line follows
  // The long box shows rows 7 to 20, which is 14 items; the short one rows 7 to 11, which is 5.
  int visible() const { return lastItemRow() - firstItemRow() + 1; }

  void load() {
    listing = ReadListing(mask);
    // Emptied before arrange runs, which would otherwise look for the name highlighted in the
    // previous directory.
    items.clear();
    top = 0;
    arrange();
    // Must follow arrange, where current is still the index from the previous listing, merely
    // clamped to the new one.
    current = firstToOpen();
    keepInView();
  }

  bool hasSubfolders() const {
    for (const Entry& d : listing.dirs)
      if (!d.isParent) return true;
    return false;
  }

  // The first matching file, so a reflex Enter picks a file instead of
  // leaving the folder; with no match the first subfolder.
  int firstToOpen() const {
    // Files start right after the folders: with "..", "a" and "b" above them the first file has
    // index 3.
    if (!listing.files.empty()) return static_cast<int>(listing.dirs.size());
    return hasSubfolders() && listing.dirs.front().isParent ? 1 : 0;
  }

  // Sorts folders and files separately, so folders stay above files in every order, then rebuilds
  // items. The highlighted name has to be read before items is replaced, while current still
  // matches it.
  void arrange() {
    shown.valid = false;
    std::string chosenName = items.empty() ? "" : items[static_cast<size_t>(current)].name;
    SortEntries(listing.dirs, sortBy, descending);
    SortEntries(listing.files, sortBy, descending);
    items = listing.dirs;
    items.insert(items.end(), listing.files.begin(), listing.files.end());
    // Re-sorting keeps the highlight on the same entry.
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].name == chosenName) current = static_cast<int>(i);
    keepInView();
  }

  // Clamps the highlight, then scrolls just far enough to show it. The lower bound is checked
  // second because an empty list first gives -1. With 5 rows, top 0 and current 7, top becomes 7 -
  // 5 + 1 = 3, showing items 3 to 7.
  void keepInView() {
    int n = static_cast<int>(items.size());
    if (current >= n) current = n - 1;
    if (current < 0) current = 0;
    if (current < top) top = current;
    if (current >= top + visible()) top = current - visible() + 1;
    if (top < 0) top = 0;
  }

  // The index must lie within the view, since the row is worked out from top without a check.
  void drawItem(int idx) const {
    const uint8_t attr = idx == current ? HelpAttr() : StandardAttr();
    WriteAt(kCol1 + 1, firstItemRow() + idx - top, ItemLine(items[static_cast<size_t>(idx)]), attr);
  }

  void draw() {
    // With the same top and box size, the old and the new highlight are both on the screen, so two
    // rows are enough. Whatever changes the items or covers the list must clear shown.valid, or
    // stale rows remain.
    if (shown.valid && shown.top == top && shown.longBox == longBox) {
      if (shown.current != current) {
        const int before = shown.current;
        shown.current = current;
        drawItem(before);
        drawItem(current);
      }
      TheScreen().setCursor(kCol1 + 1, firstItemRow() + current - top);
      Present();
      return;
    }
    shown = {true, top, current, longBox};
    // Putting the caller's screen back first clears the rows a long box leaves below a short one.
    TheScreen().restore(under);
    const uint8_t a = StandardAttr();
    const int bottom = bottomRow();
    DrawBox(kCol1, kTopRow, kCol2, bottom, Frame::Single, a);
    WriteCentredIn(kCol1, kCol2, kTopRow, "  Directory of Files  ", a);
    WriteAt(kCol1 + 1, kTopRow + 1, PathLine(CurrentDir()), a);
    std::string rule(static_cast<size_t>(kInner), static_cast<char>(196));
    WriteAt(kCol1 + 1, kTopRow + 2, rule, a);
    for (int idx = top; idx < top + visible() && idx < static_cast<int>(items.size()); ++idx)
      drawItem(idx);
    // Scroll marks on the right edge when more lies above or below.
    if (top > 0) TheScreen().put(kCol2, firstItemRow(), 24, a);
    if (top + visible() < static_cast<int>(items.size())) TheScreen().put(kCol2, lastItemRow(), 25, a);
    std::string count = " " + std::to_string(listing.files.size()) +
                        (listing.files.size() == 1 ? " file  " : " files  ") +
                        std::to_string(listing.totalSize) + " bytes";
    std::string order = std::string(SortName(sortBy)) + (descending ? " Down " : " Up ");
    // The count gives way to the sort order at the right: "Name Up " takes 8 columns and leaves 49
    // for the count.
    WriteAt(kCol1 + 1, bottom - 1, Fit(count, kInner - order.size()) + order, a);
    WriteCentredIn(kCol1, kCol2, bottom, " F2 Sort  F3 Order  Alt-C Dir  Alt-B Back  Alt-Z Size ",
                   a);
    TheScreen().setCursor(kCol1 + 1, firstItemRow() + current - top);
    Present();
  }

  // Afterwards the highlight is where firstToOpen puts it, not on the folder just left.
  void goUp() {
    if (!IsTopFolder(CurrentDir()) && ChangeDirectory("..")) load();
  }

  // A failed change leaves listing and highlight as they were. The message text around the name
  // takes 24 columns, hence the width given to FitPath.
  void openDir(const std::string& name) {
    if (ChangeDirectory(name))
      load();
    else
      MessageCentred(" Cannot open directory " + FitPath(name, kScreenCols - 24) + " ");
  }

  void askForDirectory() {
    shown.valid = false;  // the field's box stands over the list
    // A full path is longer than the box is wide (C:\Users\...\Documents\...):
    // the field scrolls to hold one of the longest a system takes.
    TextResult r = ReadLongText(kCol1 + 3, kTopRow + 8, " Directory: ", kInner - 15, kLongestPath,
                                "", Frame::Double);
    if (r.lastKey == key::Esc || r.text.empty()) return;
    if (!ChangeDirectory(r.text)) {
      draw();
      MessageCentred(" No such directory ");
      return;
    }
    load();
  }

  // Typing a letter moves to the next entry after the highlight whose
  // name begins with it.
  void jumpTo(int letter) {
    // The last step, n, comes back to the highlighted entry itself, so a letter that only this
    // entry has leaves it in place.
    int n = static_cast<int>(items.size());
    for (int step = 1; step <= n; ++step) {
      int i = (current + step) % n;
      const std::string& name = items[static_cast<size_t>(i)].name;
      if (!name.empty() && std::toupper(static_cast<unsigned char>(name[0])) == key::Upper(letter)) {
        current = i;
        keepInView();
        return;
      }
    }
  }
};

// With no matching file the user types a name; a directory typed there
// opens it, so the browser still reaches files elsewhere.
enum class Typed { Chosen, Nothing, Browse };
Typed AskForName(Browser& b, BrowseResult& result) {
  b.draw();
  b.shown.valid = false;  // the field's box stands over the list
  TextResult r = ReadText(kCol1 + 3, kTopRow + 8, "  No files  - enter filename  ",
                          kInner - 33, "", Frame::Double);
  if (r.lastKey == key::Esc || r.text.empty()) return Typed::Nothing;
  // Tried as a directory first; text that cannot be entered becomes the file name, without a check
  // that such a file exists.
  if (ChangeDirectory(r.text)) {
    b.load();
    return Typed::Browse;
  }
  result.chosen = true;
  result.path = JoinPath(CurrentDir(), r.text);
  return Typed::Chosen;
}

}  // namespace

BrowseResult BrowseFiles(const std::string& mask) {
  Browser b;
  b.mask = mask;
  // Saved at the size of the long box, so either size can be restored from it.
  b.under = TheScreen().save(Rect{kCol1, kTopRow, kCol2, kLongBottom});
  CursorShape cursorBefore = TheScreen().cursorShape();
  TheScreen().setCursorShape(CursorShape::Hidden);
  BrowseResult result;
  b.load();
  for (;;) {
    // Checked on every round, as any change of directory may lead to one with nothing to open.
    // Past this point items has at least one entry, which Enter relies on.
    if (b.listing.files.empty() && !b.hasSubfolders()) {
      Typed t = AskForName(b, result);
      if (t == Typed::Browse) continue;
      break;
    }
    b.draw();
    int k = ReadKey();
    int n = static_cast<int>(b.items.size());
    if (k == key::Esc) break;
    if (k == key::Enter) {
      const Entry& e = b.items[static_cast<size_t>(b.current)];
      if (e.isParent) {
        b.goUp();
      } else if (e.isDir) {
        b.openDir(e.name);
      } else {
        result.chosen = true;
        result.path = JoinPath(CurrentDir(), e.name);
        break;
      }
      // keepInView can be skipped here: load has already called it, or the highlight has not
      // moved.
      continue;
    }
    switch (k) {
      case key::Up: --b.current; break;
      case key::Down: ++b.current; break;
      case key::PgUp: b.current -= b.visible(); break;
      case key::PgDn: b.current += b.visible(); break;
      case key::Home: b.current = 0; break;
      case key::End: b.current = n - 1; break;
      case key::AltB: b.goUp(); break;
      case key::AltC: b.askForDirectory(); break;
      case key::AltZ: b.longBox = !b.longBox; break;
      case key::F2: b.sortBy = NextSort(b.sortBy); b.arrange(); break;
      case key::F3: b.descending = !b.descending; b.arrange(); break;
      default:
        // The limit holds larger key codes back from isalnum, which is defined only for unsigned
        // char values and EOF.
        if (k < 128 && (std::isalnum(k) || k == '_')) b.jumpTo(k);
        break;
    }
    // The cases above may leave current at -1 or past the end; this one call corrects them all.
    b.keepInView();
  }
  TheScreen().restore(b.under);
  TheScreen().setCursorShape(cursorBefore);
  Present();
  return result;
}

}  // namespace rq
