// A printer's or print file's name, which Windows keeps in UTF-16, as the
// code page 437 text the screen shows; a letter the code page lacks is '?'.
#pragma once
#include <string>

namespace rq {

std::string ShownName(const std::string& utf8);

}  // namespace rq
