// The new-file-name entry: one to eight letters, digits or "_", the caller's
// extension appended. Returns the full name ("SMITH.GR1") or "" for none.
#pragma once
#include <string>

namespace rq {

std::string NewFileNameEntry(const std::string& extension);

}  // namespace rq
