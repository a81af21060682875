/*
 * Locks a file, then tells whether it changed on disk since loading; hold() must come first,
 * because it sets the path that noteLoaded() and unchangedOnDisk() stamp.
 */
#include "data/held_file.h"

#include "ui/draw.h"

namespace rq {

bool HeldFile::hold(const std::string& path) {
  path_ = path;
  if (lock_.lock(path) == FileLock::Result::InUse) {
    messageCentred(" File in use by another user - try again later ");
    return false;
  }
  return true;
}

void HeldFile::noteLoaded() { loaded_ = stampOf(path_); }

bool HeldFile::unchangedOnDisk() const {
  if (stampOf(path_) == loaded_) return true;
  messageCentred(" File changed by another user - nothing changed ");
  return false;
}

}  // namespace rq
