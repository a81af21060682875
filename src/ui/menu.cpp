/*
 * Turns a list of text lines into a menu bar with pull-downs and runs it until a pick or Esc. The
 * whole definition is parsed and checked before anything is drawn; then a Menu object reads keys
 * and sends each to the bar or to the open pull-down, depending on whether sub_ is 0. Both
 * handlers return a pick to end the loop, or nothing to go on. A pull-down saves the cells it
 * covers when it opens and puts them back when it closes.
 */
#include "ui/menu.h"

#include <algorithm>
#include <optional>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/program/program_fault.h"
#include "ui/draw.h"

namespace rq {

namespace {

constexpr int kMaxMainPicks = 8;
constexpr int kMaxSubPicks = 10;
constexpr int kMinMainPicks = 2;
constexpr int kBarRow = 2;  // the bar's frame is rows 1 to 3
constexpr int kFirstBarCol = 2;
constexpr uint8_t kMarkLeft = 16;
constexpr uint8_t kMarkRight = 17;

struct MainPick {
  std::string text;
  int col = 0;  // where its text stands in the bar
  std::vector<std::string> subs;
};

// A broken definition is the program's own fault, not the user's.
[[noreturn]] void MenuFault(const std::string& why) { ProgramFault("menu definition: " + why); }

std::vector<MainPick> ParseDefinition(const std::vector<std::string>& definition) {
  std::vector<MainPick> picks;
  bool ended = false;
  for (const auto& line : definition) {
    if (line == "\\\\") {
      ended = true;
      break;
    }
    // Stopping here leaves ended false, so an empty line before the end line is a fault.
    if (line.empty()) break;  // the unused lines come after the end line
    if (line[0] == '\\') {
      if (line.size() < 2) MenuFault("a main pick shorter than 1 character");
      // Tested before the push: the eighth main pick passes and a ninth faults.
      if (static_cast<int>(picks.size()) == kMaxMainPicks) MenuFault("more than 8 main picks");
      picks.push_back(MainPick{line.substr(1), 0, {}});
    } else {
      if (picks.empty()) MenuFault("first line not a main pick");
      if (static_cast<int>(picks.back().subs.size()) == kMaxSubPicks)
        MenuFault("more than 10 sub-picks");
      picks.back().subs.push_back(line);
    }
  }
  if (!ended) MenuFault(picks.empty() ? "first line not a main pick" : "no end line");
  if (static_cast<int>(picks.size()) < kMinMainPicks) MenuFault("fewer than 2 main picks");
  // One blank column separates the texts: 11 characters at column 2 end at 12, and the next text
  // starts at 14.
  int col = kFirstBarCol;
  for (auto& p : picks) {
    p.col = col;
    col += static_cast<int>(p.text.size()) + 1;
  }
  // The last text ends at col - 2; the frame takes one column more.
  if (col - 1 > kScreenCols) MenuFault("bar wider than 80 columns");
  return picks;
}

// The 0-based place of the first capital, or -1 without one; "sTartup" gives 1.
int HotIndexOf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] >= 'A' && text[i] <= 'Z') return static_cast<int>(i);
  return -1;
}

char HotKeyOf(const std::string& text) {
  int i = HotIndexOf(text);
  return i < 0 ? 0 : text[static_cast<size_t>(i)];
}

void WritePick(int col, int row, const std::string& text, bool selected, uint8_t selectedAttr,
               const MenuStyle& style) {
  Screen& s = TheScreen();
  if (selected) {
    s.write(col, row, text, selectedAttr);
    return;
  }
  s.write(col, row, text, style.normal);
  int hot = HotIndexOf(text);
  if (hot < 0) return;
  const uint8_t ch = static_cast<uint8_t>(text[static_cast<size_t>(hot)]);
  const uint8_t a = style.hotLetter;
  // The low four bits are the foreground, the high four the background. With hotLetter 0x00 and
  // normal 0x07 they are equal here, and the letter is put as 0x07.
  if ((a & 0x0F) != (a >> 4)) {
    s.put(col + hot, row, ch, a);
    return;
  }
  // In its own background colour the letter would vanish (the default
  // colours give black on black): the texts' foreground, underlined.
  s.put(col + hot, row, ch, static_cast<uint8_t>((a & 0xF0) | (style.normal & 0x0F)), kUnderline);
}

// main_ is 1-based; sub_ is 0 while no pull-down is open, which run() relies on to route keys.
// open() and close() keep sub_, isOpen_ and under_ in step.
class Menu {
 public:
  Menu(std::vector<MainPick> picks, const MenuStyle& style)
      : picks_(std::move(picks)), style_(style) {}

  void show(MenuPick start) {
    int n = static_cast<int>(picks_.size());
    main_ = (start.main >= 1 && start.main <= n) ? start.main : 1;
    drawBar();
  }

  MenuPick run(MenuPick start, const MenuHelp& help) {
    // Sets main_, which subCount() reads, so it must come before the test of start.sub.
    show(start);
    if (start.sub >= 1 && start.sub <= subCount()) open(start.sub);
    for (;;) {
      int k = ReadKey();
      if (help) help(k, main_, sub_);
      // Esc ends the whole menu, even from an open pull-down, and help has already been told of
      // it.
      if (k == key::Esc) return finish(MenuPick{0, 0});
      if (sub_ == 0) {
        if (auto chosen = barKey(k)) return finish(*chosen);
      } else {
        if (auto chosen = pullDownKey(k)) return finish(*chosen);
      }
    }
  }

 private:
  int count() const { return static_cast<int>(picks_.size()); }
  int subCount() const { return static_cast<int>(picks_[main_ - 1].subs.size()); }
  // With 6 picks, 0 wraps to 6 and 7 to 1; adding count() keeps the remainder from going negative.
  int wrapMain(int m) const { return (m - 1 + count()) % count() + 1; }

  std::optional<MenuPick> barKey(int k) {
    switch (k) {
      case key::Left: moveBar(wrapMain(main_ - 1)); return std::nullopt;
      case key::Right: moveBar(wrapMain(main_ + 1)); return std::nullopt;
      case key::Home: moveBar(1); return std::nullopt;
      case key::End: moveBar(count()); return std::nullopt;
      case key::Down:
      case key::Enter: return openOrChoose();
      default: break;
    }
    int u = key::Upper(k);
    if (u < 'A' || u > 'Z') return std::nullopt;
    // When main picks share a hot letter, the leftmost one wins.
    for (int m = 1; m <= count(); ++m)
      if (HotKeyOf(picks_[m - 1].text) == u) {
        moveBar(m);
        return openOrChoose();
      }
    return std::nullopt;
  }

  std::optional<MenuPick> pullDownKey(int k) {
    int n = subCount();
    switch (k) {
      // With 5 sub-picks, Up from 1 gives (1 - 2 + 5) % 5 + 1 = 5. n is not 0 here, since a
      // pull-down is opened only for a pick that has sub-picks.
      case key::Up: moveSub((sub_ - 2 + n) % n + 1); return std::nullopt;
      case key::Down: moveSub(sub_ % n + 1); return std::nullopt;
      case key::Home: moveSub(1); return std::nullopt;
      case key::End: moveSub(n); return std::nullopt;
      case key::Left:
      case key::Right:
        // Must come before open(1): under_ holds a single saved area, which the next pull-down
        // would overwrite.
        close();
        moveBar(wrapMain(k == key::Left ? main_ - 1 : main_ + 1));
        if (subCount() > 0) open(1);
        return std::nullopt;
      case key::Enter: return MenuPick{main_, sub_};
      default: break;
    }
    int u = key::Upper(k);
    if (u < 'A' || u > 'Z') return std::nullopt;
    const auto& subs = picks_[main_ - 1].subs;
    for (int i = 0; i < n; ++i)
      if (HotKeyOf(subs[i]) == u) {
        // A hot letter highlights the sub-pick and also chooses it, without Enter.
        moveSub(i + 1);
        return MenuPick{main_, i + 1};
      }
    return std::nullopt;
  }

  // A main pick without sub-picks is chosen from the bar itself.
  std::optional<MenuPick> openOrChoose() {
    if (subCount() == 0) return MenuPick{main_, 0};
    open(1);
    return std::nullopt;
  }

  // pick is built before the call, so close() resetting sub_ to 0 does not change it.
  MenuPick finish(MenuPick pick) {
    close();
    Present();
    return pick;
  }

  void drawBar() {
    const MainPick& last = picks_.back();
    int right = last.col + static_cast<int>(last.text.size());
    DrawBox(1, 1, right, 3, Frame::Double, style_.frame);
    // Blanks the columns between the texts, which WritePick does not touch.
    TheScreen().fill(Rect{2, kBarRow, right - 1, kBarRow}, ' ', style_.normal);
    for (int m = 1; m <= count(); ++m)
      WritePick(picks_[m - 1].col, kBarRow, picks_[m - 1].text, m == main_, style_.barSelected,
                style_);
    Present();
  }

  void moveBar(int m) {
    main_ = m;
    drawBar();
  }

  Rect pullDownRect() const {
    const MainPick& p = picks_[main_ - 1];
    int width = 0;
    for (const auto& s : p.subs) width = std::max(width, static_cast<int>(s.size()));
    // Frame, marker, text, marker, frame.
    int col1 = std::max(1, p.col - 1);
    // A pick at column 14 whose widest sub-pick has 24 characters gets columns 13 to 40.
    int col2 = col1 + width + 3;
    if (col2 > kScreenCols) {
      // Shifted left by the overhang, so the full width is kept.
      col1 -= col2 - kScreenCols;
      col2 = kScreenCols;
    }
    return Rect{col1, 3, col2, 3 + static_cast<int>(p.subs.size()) + 1};
  }

  void open(int sub) {
    Rect r = pullDownRect();
    // Saved before the frame is drawn, or close() would put the pull-down itself back.
    under_ = TheScreen().save(r);
    isOpen_ = true;
    DrawBox(r.col1, r.row1, r.col2, r.row2, Frame::Double, style_.frame);
    sub_ = sub;
    drawSubs();
  }

  void close() {
    if (!isOpen_) return;
    TheScreen().restore(under_);
    isOpen_ = false;
    sub_ = 0;
  }

  void moveSub(int sub) {
    sub_ = sub;
    drawSubs();
  }

  void drawSubs() {
    Rect r = pullDownRect();
    const auto& subs = picks_[main_ - 1].subs;
    int width = r.col2 - r.col1 - 3;
    for (int i = 0; i < static_cast<int>(subs.size()); ++i) {
      int row = r.row1 + 1 + i;
      bool selected = i + 1 == sub_;
      std::string text = subs[i];
      // Padded so that the highlight reaches from one marker to the other.
      text.resize(static_cast<size_t>(width), ' ');
      uint8_t markAttr = selected ? style_.subSelected : style_.normal;
      TheScreen().put(r.col1 + 1, row, selected ? kMarkLeft : ' ', markAttr);
      WritePick(r.col1 + 2, row, text, selected, style_.subSelected, style_);
      TheScreen().put(r.col2 - 1, row, selected ? kMarkRight : ' ', markAttr);
    }
    Present();
  }

  std::vector<MainPick> picks_;
  MenuStyle style_;
  int main_ = 1;
  int sub_ = 0;
  bool isOpen_ = false;
  SavedRect under_;
};

}  // namespace

MenuPick ShowMenu(const std::vector<std::string>& definition, MenuPick start,
                  const MenuStyle& style, const MenuHelp& help) {
  Menu menu(ParseDefinition(definition), style);
  return menu.run(start, help);
}

void DrawMenuBar(const std::vector<std::string>& definition, MenuPick start,
                 const MenuStyle& style) {
  Menu menu(ParseDefinition(definition), style);
  menu.show(start);
}

}  // namespace rq
