// Turns the bytes a terminal sends into the program's key codes (keys.h).
// Fed one byte at a time; the caller says when no byte came for about
// 25 ms (timedOut()), which is how a lone Esc is told from the start of an
// escape sequence. Mouse reports (SGR 1006 and X10) become keys too: left
// button Enter, right button Esc, movement the arrow in its direction.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

namespace rq {

// How long a lone Esc is held before it counts as the Esc key.
constexpr int kEscWaitMs = 25;

class KeyDecoder {
 public:
  // utf8: the terminal sends UTF-8, so a byte with the top bit set may begin
  // a character; otherwise such a byte is only read as a meta (Alt) key.
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  void feed(uint8_t byte);
  // No byte followed within the wait: decide what the held bytes are.
  void timedOut();
  // Bytes are held that timedOut() would decide.
  bool waiting() const { return !held_.empty(); }

  bool hasKey() const { return !keys_.empty(); }
  // The oldest decoded key; -1 when there is none.
  int takeKey();
  // Drops decoded keys and held bytes (typed-ahead keys).
  void discard();

 private:
  // Each decodes from the front of held_ and returns the bytes it used, or
  // 0 when it needs more. With final set it always uses at least one byte.
  size_t decodeOne(bool final);
  size_t decodeEscape(bool final);
  size_t decodeCsi(bool final);
  size_t decodeSs3(bool final);
  size_t decodeSgrMouse(bool final);
  size_t decodeX10Mouse(bool final);
  size_t decodeHighByte(bool final);
  void meta(uint8_t byte);
  void mouse(int button, int col, int row);
  void drain(bool final);

  bool utf8_;
  std::string held_;
  std::deque<int> keys_;
  int mouseCol_ = -1, mouseRow_ = -1;
};

}  // namespace rq
