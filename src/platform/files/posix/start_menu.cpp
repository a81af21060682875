/*
 * Answers that there is no Start menu here and refuses every shortcut with ENOTSUP.
 */
#include "platform/files/start_menu.h"

#include <cerrno>

namespace rq {

bool HasStartMenu() { return false; }

int MakeShortcut(ShortcutPlace, const std::string&, const std::string&, const std::string&,
                 std::string&) {
  return ENOTSUP;
}

}  // namespace rq
