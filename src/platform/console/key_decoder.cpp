#include "platform/console/key_decoder.h"

#include <vector>

#include "platform/console/cp437.h"
#include "platform/console/keys.h"

namespace rq {

namespace {

constexpr uint8_t ESC = 0x1B;
// Longer than any sequence we know; held bytes beyond it are garbage.
constexpr size_t kMaxHeld = 48;

// PC scan codes of the letter keys, a to z: Alt+letter is its scan code + 128.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool IsLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
int AltOf(uint8_t letter) { return kLetterScan[(letter | 0x20) - 'a'] + 128; }

// The numbers of a parameter string such as "1;5"; empty ones count as 0.
std::vector<int> NumbersOf(const std::string& s) {
  std::vector<int> out{0};
  for (char c : s) {
    if (c == ';') {
      out.push_back(0);
    } else if (IsDigit(static_cast<uint8_t>(c))) {
      if (out.back() < 100000) out.back() = out.back() * 10 + (c - '0');
    }
  }
  return out;
}

// ESC [ n ~ and the rxvt forms ESC [ n $ / ^ / @ (same keys with modifiers).
int TildeKey(int n) {
  switch (n) {
    case 1: case 7: return key::Home;
    case 2: return key::Ins;
    case 3: return key::Del;
    case 4: case 8: return key::End;
    case 5: return key::PgUp;
    case 6: return key::PgDn;
    case 11: case 12: case 13: case 14: case 15: return key::F1 + (n - 11);
    case 17: case 18: case 19: case 20: case 21: return key::F6 + (n - 17);
    default: return -1;
  }
}

// The last letter of ESC [ ... x (modifiers in the parameters are ignored,
// so Ctrl-Left is still Left).
int CsiLetterKey(uint8_t f) {
  switch (f) {
    case 'A': case 'a': return key::Up;
    case 'B': case 'b': return key::Down;
    case 'C': case 'c': return key::Right;
    case 'D': case 'd': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'Z': return key::ShiftTab;
    case 'P': case 'Q': case 'R': case 'S': return key::F1 + (f - 'P');
    default: return -1;
  }
}

// The last letter of ESC O x: cursor keys, F1-F4 and the keypad in
// application mode.
int Ss3Key(uint8_t f) {
  switch (f) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'P': case 'Q': case 'R': case 'S': return key::F1 + (f - 'P');
    case 'M': return key::Enter;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return (f >= 'p' && f <= 'y') ? '0' + (f - 'p') : -1;
  }
}

// Pre: utf8 is one whole, well-formed character of two to four bytes.
int KeyOfUtf8(const std::string& utf8) {
  const uint8_t lead = static_cast<uint8_t>(utf8[0]);
  char32_t c = lead & (utf8.size() == 2 ? 0x1F : utf8.size() == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < utf8.size(); ++i) c = (c << 6) | (static_cast<uint8_t>(utf8[i]) & 0x3F);
  const int byte = Cp437FromUnicode(c);
  return byte < 0 ? key::Untypable : key::Cp437Char(byte);
}

}  // namespace

void KeyDecoder::feed(uint8_t byte) {
  held_ += static_cast<char>(byte);
  drain(false);
}

void KeyDecoder::timedOut() { drain(true); }

int KeyDecoder::takeKey() {
  if (keys_.empty()) return -1;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::discard() {
  keys_.clear();
  held_.clear();
}

void KeyDecoder::drain(bool final) {
  while (!held_.empty()) {
    size_t used = decodeOne(final || held_.size() >= kMaxHeld);
    if (used == 0) return;
    held_.erase(0, used);
  }
}

size_t KeyDecoder::decodeOne(bool final) {
  uint8_t b = static_cast<uint8_t>(held_[0]);
  if (b == ESC) return decodeEscape(final);
  if (b >= 0x80) return decodeHighByte(final);
  if (b == 0x7F) {
    keys_.push_back(key::Backspace);
  } else if (b == '\n') {
    keys_.push_back(key::Enter);
  } else if (b != 0) {  // Ctrl-Space (NUL) is no key of ours
    keys_.push_back(b);
  }
  return 1;
}

// Pre: held_ starts with ESC.
size_t KeyDecoder::decodeEscape(bool final) {
  if (held_.size() < 2) {
    if (!final) return 0;
    keys_.push_back(key::Esc);
    return 1;
  }
  uint8_t c = static_cast<uint8_t>(held_[1]);
  if (c == '[') return decodeCsi(final);
  if (c == 'O') return decodeSs3(final);
  if (IsLetter(c)) {
    keys_.push_back(AltOf(c));
    return 2;
  }
  // Esc followed by anything else: the Esc key, then that byte on its own.
  keys_.push_back(key::Esc);
  return 1;
}

// Pre: held_ starts with ESC [.
size_t KeyDecoder::decodeCsi(bool final) {
  if (held_.size() < 3) {
    if (!final) return 0;
    keys_.push_back(key::Esc);  // Esc, then "[" as typed
    return 1;
  }
  uint8_t c = static_cast<uint8_t>(held_[2]);
  if (c == '<') return decodeSgrMouse(final);
  if (c == 'M') return decodeX10Mouse(final);
  if (c == '[') {  // linux console F1-F5: ESC [ [ A..E
    if (held_.size() < 4) return final ? held_.size() : 0;
    uint8_t f = static_cast<uint8_t>(held_[3]);
    if (f >= 'A' && f <= 'E') keys_.push_back(key::F1 + (f - 'A'));
    return 4;
  }
  size_t i = 2;
  while (i < held_.size()) {
    uint8_t p = static_cast<uint8_t>(held_[i]);
    if (p < 0x20 || p > 0x7E) return i;  // broken off: drop what came so far
    if (p >= 0x40 || p == '$') break;     // the final byte
    ++i;
  }
  if (i == held_.size()) return final ? held_.size() : 0;
  std::string params = held_.substr(2, i - 2);
  uint8_t f = static_cast<uint8_t>(held_[i]);
  // Replies and private sequences ("ESC [ ? ...", "ESC [ > ...") are no keys.
  if (!params.empty() && !IsDigit(static_cast<uint8_t>(params[0])) && params[0] != ';')
    return i + 1;
  int k;
  if (f == '~' || f == '$' || f == '^' || f == '@')
    k = TildeKey(NumbersOf(params)[0]);
  else
    k = CsiLetterKey(f);
  if (k >= 0) keys_.push_back(k);
  return i + 1;
}

// Pre: held_ starts with ESC O.
size_t KeyDecoder::decodeSs3(bool final) {
  if (held_.size() < 3) {
    if (!final) return 0;
    keys_.push_back(AltOf('o'));
    return 2;
  }
  size_t i = 2;
  while (i < held_.size() && (IsDigit(static_cast<uint8_t>(held_[i])) || held_[i] == ';')) ++i;
  if (i == held_.size()) return final ? held_.size() : 0;
  uint8_t f = static_cast<uint8_t>(held_[i]);
  if (f < 0x20 || f > 0x7E) return i;
  int k = Ss3Key(f);
  if (k >= 0) keys_.push_back(k);
  return i + 1;
}

// Pre: held_ starts with ESC [ <. Report: button ; column ; row, then M for
// a press or movement, m for a release.
size_t KeyDecoder::decodeSgrMouse(bool final) {
  size_t i = 3;
  while (i < held_.size() && (IsDigit(static_cast<uint8_t>(held_[i])) || held_[i] == ';')) ++i;
  if (i == held_.size()) return final ? held_.size() : 0;
  uint8_t f = static_cast<uint8_t>(held_[i]);
  if (f != 'M' && f != 'm') return i;
  std::vector<int> n = NumbersOf(held_.substr(3, i - 3));
  if (n.size() == 3 && f == 'M') mouse(n[0], n[1], n[2]);
  if (n.size() == 3 && f == 'm') {
    mouseCol_ = n[1];
    mouseRow_ = n[2];
  }
  return i + 1;
}

// Pre: held_ starts with ESC [ M. Report: three bytes, each value + 32;
// button 3 is a release.
size_t KeyDecoder::decodeX10Mouse(bool final) {
  if (held_.size() < 6) return final ? held_.size() : 0;
  int button = static_cast<uint8_t>(held_[3]) - 32;
  int col = static_cast<uint8_t>(held_[4]) - 32;
  int row = static_cast<uint8_t>(held_[5]) - 32;
  if (button >= 0) {
    if ((button & 0x63) == 3) {  // release: only the position counts
      mouseCol_ = col;
      mouseRow_ = row;
    } else {
      mouse(button, col, row);
    }
  }
  return 6;
}

// A press, a wheel step or a movement at a position (from 1).
void KeyDecoder::mouse(int button, int col, int row) {
  if (button & 64) {  // wheel
    if ((button & 3) == 0) keys_.push_back(key::Up);
    if ((button & 3) == 1) keys_.push_back(key::Down);
    return;
  }
  if (button & 32) {  // movement
    if (mouseCol_ >= 0) {
      if (row < mouseRow_) keys_.push_back(key::Up);
      if (row > mouseRow_) keys_.push_back(key::Down);
      if (col < mouseCol_) keys_.push_back(key::Left);
      if (col > mouseCol_) keys_.push_back(key::Right);
    }
  } else if ((button & 3) == 0) {
    keys_.push_back(key::Enter);
  } else if ((button & 3) == 2) {
    keys_.push_back(key::Esc);
  }
  mouseCol_ = col;
  mouseRow_ = row;
}

void KeyDecoder::meta(uint8_t byte) {
  uint8_t low = byte & 0x7F;
  if (IsLetter(low)) keys_.push_back(AltOf(low));
}

// Pre: held_ starts with a byte of 0x80 or more. In UTF-8 it may begin a
// character: one that code page 437 holds is that byte's key
// (key::Cp437Char), any other is key::Untypable. A byte that begins no
// character is a meta key (Alt-B sent as 'b' + 128).
size_t KeyDecoder::decodeHighByte(bool final) {
  uint8_t b = static_cast<uint8_t>(held_[0]);
  size_t len = 0;
  if (utf8_) {
    if (b >= 0xC2 && b <= 0xDF) len = 2;
    else if (b >= 0xE0 && b <= 0xEF) len = 3;
    else if (b >= 0xF0 && b <= 0xF4) len = 4;
  }
  for (size_t k = 1; k < len; ++k) {
    if (k >= held_.size()) {
      if (!final) return 0;
      len = 0;
      break;
    }
    if ((static_cast<uint8_t>(held_[k]) & 0xC0) != 0x80) {
      len = 0;
      break;
    }
  }
  if (len) {
    keys_.push_back(KeyOfUtf8(held_.substr(0, len)));
    return len;
  }
  meta(b);
  return 1;
}

}  // namespace rq
