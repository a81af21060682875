/*
 * Shortens a path from the front: room 10 leaves the dots and 7 characters, room 3 no dots.
 */
#include "ui/path_text.h"

namespace rq {

std::string FitPath(const std::string& path, size_t room) {
  if (path.size() <= room) return path;
  const std::string mark = "...";
  if (room <= mark.size()) return path.substr(path.size() - room);
  return mark + path.substr(path.size() - (room - mark.size()));
}

}  // namespace rq
