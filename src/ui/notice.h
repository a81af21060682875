// The one line that tells what a procedure did (a save, a transfer, a
// rename, an erase, a mass update) on the next screen, until its next key.
#pragma once
#include <string>

namespace rq {

// Row 22 is free on the pickers and the menu that follow the changes.
constexpr int kNoticeRow = 22;

// The text centred on row, in the help colours, at the next key read.
void NoticeAtNextKey(int row, const std::string& text);

}  // namespace rq
