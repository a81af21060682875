// Any byte stream, with the Esc wait running out at arbitrary points, must
// give only key codes the program knows, and leave nothing
// held once the wait has run out.
#include <cstddef>
#include <cstdint>

#include "platform/console/key_decoder.h"
#include "platform/console/keys.h"

namespace {

// Keys 1 to 255, a code page 437 character above ASCII, or the untypable mark.
bool KnownKey(int k) {
  return (k >= 1 && k <= 255) || rq::key::TypedByte(k) >= 128 || k == rq::key::Untypable;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // First byte: bit 0 the UTF-8 mode; the rest of it picks where the
  // waits run out.
  uint8_t control = data[0];
  rq::KeyDecoder d((control & 1) != 0);
  unsigned mix = control | 1u;
  for (size_t i = 1; i < size; ++i) {
    d.feed(data[i]);
    mix = mix * 1103515245u + 12345u;
    if ((mix >> 16) % 7 == 0) d.timedOut();
    while (d.hasKey()) {
      int k = d.takeKey();
      if (!KnownKey(k)) __builtin_trap();
    }
  }
  d.timedOut();
  if (d.waiting()) __builtin_trap();
  while (d.hasKey()) {
    int k = d.takeKey();
    if (!KnownKey(k)) __builtin_trap();
  }
  return 0;
}
