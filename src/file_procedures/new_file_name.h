// The new-file-name entry: one to eight letters, digits or "_", the caller's
// extension appended. Returns the full name ("SMITH.GR1") or "" for none.
#pragma once
#include <string>

namespace rq {

std::string NewFileNameEntry(const std::string& extension);

// True when any file of this name lies in its folder, in any case and
// whatever its mode: a new name must never land on an old file, which
// Linux would replace without a word.
bool NameTaken(const std::string& name);

}  // namespace rq
