// Text from file names and file contents on its way to standard output or
// standard error: a name planted in a shared folder must not reach the
// terminal or a log as control sequences.
#pragma once
#include <string>
#include <string_view>

namespace rq {

// The text with every control byte (below 0x20 and 0x7F), every C1 control
// (U+0080 to U+009F, which some terminals obey) and every byte that is not
// part of valid UTF-8 written as \xHH; everything else stays as it is.
std::string PrintableText(std::string_view text);

}  // namespace rq
