// The system calls of a replacing save (replacing_save_file.cpp), one
// file of them a system: the rest of the save is the same everywhere.
#pragma once
#include <cstdint>
#include <string>

#include "platform/files/unique_fd.h"

namespace rq {

// This process's id, which a temporary file's name carries so that the
// start-up sweep can tell whose it is.
unsigned long ThisProcessId();

// Creates temporary, which must not exist, for writing by this writer
// alone, with target's permission bits where target is there; mark keeps
// the writer's mark (file_lock.h) where the system holds one apart from
// fd. 0, or an errno value with nothing left behind.
int CreateTemporaryFor(const std::string& temporary, const std::string& target, UniqueFd& fd,
                       UniqueFd& mark);

// Sets the file's bytes from offset from on their way to disk without
// waiting, where the system can; a flush still waits for all.
void StartWriteBack(int fd, int64_t from = 0);

}  // namespace rq
