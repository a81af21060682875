// Any text as the colour file: six numbers or a stop with error 106; what
// was read writes back as six lines that read the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/program/run_time_error.h"
#include "ui/colours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  rq::ColourScheme s;
  try {
    s = rq::ParseColourText(text);
  } catch (const rq::RunTimeStop& stop) {
    if (stop.code != rq::dos_error::InvalidNumber) __builtin_trap();
    return 0;
  }
  rq::ColourScheme again = rq::ParseColourText(rq::ColourFileText(s));
  if (again.standardFg != s.standardFg || again.standardBg != s.standardBg ||
      again.helpFg != s.helpFg || again.helpBg != s.helpBg || again.errorFg != s.errorFg ||
      again.errorBg != s.errorBg)
    __builtin_trap();
  volatile int a = rq::AttrOf(s.standardFg, s.standardBg) + rq::AttrOf(s.errorFg, s.errorBg);
  (void)a;
  return 0;
}
