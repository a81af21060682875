// The framed one-line boxes the reports show while they count and print.
#pragma once
#include <cstdint>
#include <string>

namespace rq {

// The longest text the box shows whole; a longer one loses its beginning.
constexpr size_t kProgressTextRoom = 76;

// A single-framed box on rows 11 to 13 around the text, which stands
// centred on row 12.
void ProgressBox(const std::string& text, uint8_t attr);

}  // namespace rq
