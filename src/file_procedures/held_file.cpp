/*
 * Locks a file for a change and tells whether it was replaced since loading. hold() comes first,
 * because it sets the path both stamps are taken from.
 */
#include "file_procedures/held_file.h"

#include "ui/draw.h"

namespace rq {

void FileInUseMessage() { MessageCentred(" File in use by another user - try again later "); }

bool HeldFile::hold(const std::string& path) {
  path_ = path;
  if (lock_.lock(path) == FileLock::Result::InUse) {
    FileInUseMessage();
    return false;
  }
  return true;
}

void HeldFile::noteLoaded() { loaded_ = StampOf(path_); }

bool HeldFile::unchangedOnDisk() const {
  if (StampOf(path_) == loaded_) return true;
  MessageCentred(" File changed by another user - nothing changed ");
  return false;
}

}  // namespace rq
