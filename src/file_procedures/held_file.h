// A data file loaded for a change: locked against the other copies of the
// program until the procedure is done with it, and remembered as it stood
// on disk when it was read, so a save can tell whether someone replaced it
// meanwhile (a copy without locks, or a file restored from a backup).
// Reports and printouts read without one: a crash-safe replace gives every
// reader a whole old or new file.
#pragma once
#include <string>

#include "platform/files/file_lock.h"
#include "platform/files/file_stamp.h"

namespace rq {

class HeldFile {
 public:
  // Takes the lock without waiting. False, after the message
  // " File in use by another user - try again later ", when another copy
  // has the file or its lock file cannot be locked. A name that does not
  // exist is not locked (the read then says so).
  [[nodiscard]] bool hold(const std::string& path);
  // Notes the file as it stands now; called just before each read, so a
  // change between the note and the read can only refuse a save.
  void noteLoaded();
  // True when the file on disk is still the one loaded; otherwise shows
  // " File changed by another user - nothing changed ". For a change of
  // more than one file, before the first is written; each save checks again
  // just before its rename.
  [[nodiscard]] bool unchangedOnDisk() const;
  // The file as loaded, for the save to check just before its rename.
  const FileStamp* loaded() const { return &loaded_; }
  // Notes the file the program has just written as the one loaded.
  void noteSaved() { noteLoaded(); }

 private:
  std::string path_;
  FileLock lock_;
  FileStamp loaded_;
};

// " File in use by another user - try again later ".
void FileInUseMessage();

}  // namespace rq
