// Key codes as the program sees them: ordinary keys by their character
// code, extended keys as their PC scan code + 128.
#pragma once

namespace rq::key {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Esc = 27;
constexpr int Space = 32;

constexpr int ShiftTab = 15 + 128;
constexpr int AltB = 48 + 128;
constexpr int AltC = 46 + 128;
constexpr int AltZ = 44 + 128;
constexpr int F1 = 187;
constexpr int F2 = 188;
constexpr int F3 = 189;
constexpr int F4 = 190;
constexpr int F5 = 191;
constexpr int F6 = 192;
constexpr int F7 = 193;
constexpr int F8 = 194;
constexpr int F9 = 195;
constexpr int F10 = 196;
constexpr int Home = 199;
constexpr int Up = 200;
constexpr int PgUp = 201;
constexpr int Left = 203;
constexpr int Right = 205;
constexpr int End = 207;
constexpr int Down = 208;
constexpr int PgDn = 209;
constexpr int Ins = 210;
constexpr int Del = 211;

// A typed character beyond ASCII arrives as its code page 437 byte + 256,
// so it is never taken for an extended key of the same number.
constexpr int kCp437CharBase = 256;
constexpr int Cp437Char(int byte) { return kCp437CharBase + byte; }
// A typed character that code page 437 cannot hold.
constexpr int Untypable = 512;

// The byte a key types into a text (32 to 126, or 128 to 255 for a code
// page 437 character); -1 for every other key.
constexpr int TypedByte(int k) {
  if (k >= 32 && k <= 126) return k;
  if (k >= kCp437CharBase + 128 && k < kCp437CharBase + 256) return k - kCp437CharBase;
  return -1;
}

// Upper-cases a–z; every other code is returned unchanged.
constexpr int Upper(int k) { return (k >= 'a' && k <= 'z') ? k - 32 : k; }

}  // namespace rq::key
