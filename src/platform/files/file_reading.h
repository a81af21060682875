// Reading data files: the pickers' existence test and whole-file reads,
// each name found case-insensitively. A name that is not an ordinary file
// (a FIFO, a device, a folder) reads as missing and never blocks, and no
// read takes more than its caller's limit, however long the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/unique_fd.h"

namespace rq {

// The existence test of the pickers: the name is not empty, the file exists
// as an ordinary file and may be opened for reading and writing (decided
// from its mode bits, since a program run as root could open it anyway).
bool FileExists(const std::string& name);
// The mode bits of that test: an ordinary file, readable and writable.
bool PassesExistenceTest(unsigned mode);

// Reads a file's first limit bytes (all of a shorter one). Returns false
// when it cannot be opened or is not an ordinary file; a read error after
// opening is a run-time error 100.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& out, size_t limit);
// The same for a program that names a failed read and goes on: a read
// error after opening sets readError to its errno and returns false.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& out, size_t limit, int& readError);

// The existence test and the read in one: false (and nothing read) when the
// file does not pass FileExists; otherwise its first limit bytes. A file that
// passes the test but cannot be read is a run-time error with its number.
// One open and an fstat instead of a path lookup for each: every report
// reads two files of every class.
[[nodiscard]] bool ReadExistingFile(const std::string& name, std::string& out, size_t limit);

// A file too large to hold whole, opened to be read in pieces at their
// offsets (ReadScratch reads any descriptor so, from any thread): an
// ordinary file only, its size in size. Invalid otherwise.
UniqueFd OpenForPieces(const std::string& path, uint64_t& size);

}  // namespace rq
