/*
 * Centres a one-line notice and leaves it to appear at the next key read.
 */
#include "ui/notice.h"

#include "platform/console/console.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

void NoticeAtNextKey(int row, const std::string& text) {
  ShowAtNextKey(CentredColumn(text.size()), row, text, HelpAttr());
}

}  // namespace rq
