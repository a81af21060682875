// What each system gives the reads of file_reading.cpp: the open that says
// what the file is, and one read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/unique_fd.h"

namespace rq {

// Opens path for reading, without waiting and in any case of its name, and
// gives its mode bits (in the form of stat's) and size. heldOpen: the file
// is there but another program holds it open without sharing, so it cannot
// be read now; it is not missing. false when it cannot be opened or
// described.
bool OpenAndDescribe(const std::string& path, UniqueFd& fd, unsigned& mode, uint64_t& size,
                     bool& heldOpen);

// One read of up to n bytes into buf: the count read (0 at the end), or -1
// with error set to its errno. A read the system may let go again (an
// interrupted one; a range another program has locked, as the journal is
// while another copy appends to it and flushes) is read again here; waits
// counts the brief waits one file's read has spent so far.
int64_t ReadSome(int fd, char* buf, size_t n, int& error, size_t& waits);

}  // namespace rq
