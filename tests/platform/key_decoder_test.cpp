/*
 * Feeds bytes to a KeyDecoder as a terminal would send them and compares the keys it gives with
 * those expected. Decode plays one table row into a decoder, reports a timeout wherever the row
 * has Wait, and then empties the key queue. The tests after the table look at what the decoder
 * still holds: nothing after a complete sequence, nothing after discard, and no sequence that
 * grows without end.
 */
#include "platform/console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/keys.h"

namespace rq {
namespace {

// A step is bytes as they arrive, or Wait: the Esc wait ran out with
// nothing more typed.
const std::string Wait;

struct Case {
  const char* what;
  std::vector<std::string> steps;
  std::vector<int> keys;
  // Given to the decoder's constructor. With false, E2 and E3 are Alt-B and Alt-C at once; with
  // true either may begin a UTF-8 character, so the key comes only after a wait or a byte that
  // cannot continue it.
  bool utf8 = true;
};

// Keys are taken only after the last step, so the result shows their order but not the step at
// which each came.
std::vector<int> Decode(const Case& c, KeyDecoder& d) {
  for (const std::string& step : c.steps) {
    if (step.empty()) d.timedOut();
    for (char b : step) d.feed(static_cast<uint8_t>(b));
  }
  std::vector<int> out;
  while (d.hasKey()) out.push_back(d.takeKey());
  return out;
}

using namespace key;

// Some strings are split because a hex escape takes in every hex digit after it: \x1bb would be
// one escape, not Esc and b. A movement report gives a key only against an earlier position, so
// the five at 10,5 11,5 11,4 10,4 10,5 give four keys. X10 reports add 32 to each value: ! is 1,
// and C is 35, movement without a button.
const Case kCases[] = {
    {"plain letters and digits", {"aZ5 "}, {'a', 'Z', '5', ' '}},
    {"Enter as CR and as LF", {"\r\n"}, {Enter, Enter}},
    {"Backspace as BS and DEL", {"\x08\x7f"}, {Backspace, Backspace}},
    {"Tab", {"\t"}, {Tab}},
    {"Shift-Tab", {"\x1b[Z"}, {ShiftTab}},
    {"xterm F1-F4", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {F1, F2, F3, F4}},
    {"vt220 F1-F5", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}, {F1, F2, F3, F4, F5}},
    {"F6-F10", {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}, {F6, F7, F8, F9, F10}},
    {"linux console F1-F5", {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, {F1, F2, F3, F4, F5}},
    {"arrows, normal mode", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, {Up, Down, Right, Left}},
    {"arrows, application mode", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, {Up, Down, Right, Left}},
    {"arrows with modifiers", {"\x1b[1;5C\x1b[1;2A"}, {Right, Up}},
    {"Home and End, xterm", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, {Home, End, Home, End}},
    {"Home and End, vt220 and rxvt", {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}, {Home, End, Home, End}},
    {"Ins Del PgUp PgDn", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, {Ins, Del, PgUp, PgDn}},
    {"rxvt shifted keys", {"\x1b[5$\x1b[3^"}, {PgUp, Del}},
    {"keypad Enter and digits in application mode", {"\x1bOM\x1bOq\x1bOy"}, {Enter, '1', '9'}},
    {"Alt-B, Alt-C, Alt-Z as Esc + letter", {"\x1b" "b\x1b" "C\x1bz"}, {AltB, AltC, AltZ}},
    {"Alt-B, Alt-C as meta bytes, decided by the wait", {"\xe2", Wait, "\xe3", Wait}, {AltB, AltC}},
    {"Alt-Z as meta byte needs no wait", {"\xfa"}, {AltZ}},
    {"meta bytes without UTF-8", {"\xe2\xe3\xfa"}, {AltB, AltC, AltZ}, false},
    {"meta byte followed by a key", {"\xe2x"}, {AltB, 'x'}},
    {"UTF-8 letters as their code page 437 bytes", {"\xc3\xa9\xc3\xb1\xc3\x9c" "a"},
     {Cp437Char(0x82), Cp437Char(0xA4), Cp437Char(0x9A), 'a'}},
    {"UTF-8 lines and Greek, one split between reads", {"\xe2\x94\x80\xce\xa3", "\xc3", "\xa7"},
     {Cp437Char(0xC4), Cp437Char(0xE4), Cp437Char(0x87)}},
    {"UTF-8 outside code page 437, or where its controls stand, is untypable",
     {"\xe2\x82\xac\xf0\x9f\x98\x80\xe2\x98\xba" "a"}, {Untypable, Untypable, Untypable, 'a'}},
    {"lone Esc by the wait", {"\x1b", Wait}, {Esc}},
    {"lone Esc waits for the wait", {"\x1b"}, {}},
    {"Esc, then a key later", {"\x1b", Wait, "a"}, {Esc, 'a'}},
    {"Esc, then an arrow later", {"\x1b", Wait, "\x1b[A"}, {Esc, Up}},
    {"Esc Esc", {"\x1b\x1b", Wait}, {Esc, Esc}},
    {"Esc then Enter typed together", {"\x1b\r"}, {Esc, Enter}},
    {"Esc [ cut off by the wait", {"\x1b[", Wait}, {Esc, '['}},
    {"broken sequence is dropped, what broke it stays", {"\x1b[1\r"}, {Enter}},
    {"replies and unknown sequences are no keys", {"\x1b[?1;2c\x1b[200~x\x1b[99~"}, {'x'}},
    {"SGR mouse: left press Enter, release nothing", {"\x1b[<0;10;5M\x1b[<0;10;5m"}, {Enter}},
    {"SGR mouse: right press Esc", {"\x1b[<2;1;1M"}, {Esc}},
    {"SGR mouse: movement gives its direction",
     {"\x1b[<35;10;5M\x1b[<35;11;5M\x1b[<35;11;4M\x1b[<35;10;4M\x1b[<35;10;5M"},
     {Right, Up, Left, Down}},
    {"SGR mouse: movement from a press position", {"\x1b[<0;10;5M\x1b[<32;9;5M"}, {Enter, Left}},
    {"SGR mouse: wheel", {"\x1b[<64;3;3M\x1b[<65;3;3M"}, {Up, Down}},
    {"X10 mouse: left, right, release", {"\x1b[M !!\x1b[M\"!!\x1b[M#!!"}, {Enter, Esc}},
    {"X10 mouse: movement without a button", {"\x1b[MC!!\x1b[MC!\""}, {Down}},
    {"NUL is no key", {std::string(1, '\0') + "a"}, {'a'}},
};

TEST(KeyDecoder, DecodesTable) {
  for (const Case& c : kCases) {
    // A new decoder for each row, so that no held bytes or mouse position carry over from the row
    // before.
    KeyDecoder d(c.utf8);
    EXPECT_EQ(Decode(c, d), c.keys) << c.what;
  }
}

TEST(KeyDecoder, CompleteSequencesHoldNothing) {
  for (const char* s : {"\x1b[A", "\x1bOP", "\x1b[21~", "\x1b[<0;1;1M", "\x1b" "b", "\xc3\xa9"}) {
    KeyDecoder d;
    for (const char* p = s; *p; ++p) d.feed(static_cast<uint8_t>(*p));
    EXPECT_FALSE(d.waiting()) << s;
  }
}

TEST(KeyDecoder, DiscardDropsKeysAndHeldBytes) {
  KeyDecoder d;
  for (char b : std::string("ab\x1b[1")) d.feed(static_cast<uint8_t>(b));
  d.discard();
  EXPECT_FALSE(d.hasKey());
  EXPECT_FALSE(d.waiting());
  // Were Esc [ 1 still held, this byte would complete the sequence for Home; after discard it is a
  // plain character.
  d.feed('~');
  EXPECT_EQ(d.takeKey(), '~');
}

TEST(KeyDecoder, EndlessSequenceIsCutOff) {
  KeyDecoder d;
  d.feed(0x1b);
  d.feed('[');
  for (int i = 0; i < 1000; ++i) d.feed('1');
  // In a sequence still open, x would be the final byte and give no key of its own.
  d.feed('x');
  d.timedOut();
  std::vector<int> keys;
  while (d.hasKey()) keys.push_back(d.takeKey());
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), 'x');
  // Digits past the cut may come out as typed characters, but neither the Esc nor the bracket may.
  for (int k : keys) EXPECT_TRUE(k == '1' || k == 'x') << k;
}

}  // namespace
}  // namespace rq
