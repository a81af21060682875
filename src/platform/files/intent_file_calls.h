// The system calls of the intent file (intent_file.cpp), one file of them
// a system: the writing, the taking and the removing are the same
// everywhere but for the order of the last step.
#pragma once
#include <cstdint>
#include <string>

#include "platform/files/unique_fd.h"

namespace rq {

// Makes the note at path, never over another nor through a link, open for
// reading and writing: 0 or the errno.
int CreateIntentFile(const std::string& path, UniqueFd& fd);

// Opens a note left at path for reading and writing, without waiting, and
// gives its size; false when it cannot, or it is not an ordinary file.
bool OpenLeftIntentFile(const std::string& path, UniqueFd& fd, uint64_t& size);

// Whether path still names the note open as fd (a run that took a note
// may have removed its name, and the note's maker made another since), and
// its size now.
bool NamesOpenNote(const std::string& path, int fd, uint64_t& size);

// Removes the note at path and lets held go, in the order the system
// needs: 0 or the errno of the removal.
int RemoveHeldIntentFile(const std::string& path, UniqueFd& held);

}  // namespace rq
