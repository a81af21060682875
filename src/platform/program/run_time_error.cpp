/*
 * Turns a failed operation into a RunTimeStop carrying a PC error number, and formats that stop
 * for the user. File errors take their number from DosErrorOf and then go through RunTimeError,
 * the one place that throws.
 */
#include "platform/program/run_time_error.h"

#include <cerrno>
#include <cstring>

namespace rq {

RunTimeStop::RunTimeStop(int c, const std::string& cause)
    : std::runtime_error(cause), code(c) {}

std::string RunTimeReport(const RunTimeStop& stop) {
  return "Runtime error " + std::to_string(stop.code) + " " + stop.what();
}

void RunTimeError(int code, const std::string& cause) { throw RunTimeStop(code, cause); }

void FileRunTimeError(int e, const std::string& what) {
  // ENOENT on a.dat gives code 2 and a cause of a.dat, a colon and the system's message.
  RunTimeError(DosErrorOf(e), what + ": " + std::strerror(e));
}

int DosErrorOf(int e) {
  switch (e) {
    case ENOENT: return dos_error::FileNotFound;
    case ENOTDIR: return dos_error::PathNotFound;
    case EACCES:
    case EPERM:
    case EEXIST:
    case EISDIR:
    case EROFS:
    case ENOTEMPTY: return dos_error::AccessDenied;
    case EXDEV: return dos_error::NotSameDevice;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return dos_error::WriteError;
    // Every errno not listed, EIO included, becomes 100.
    default: return dos_error::ReadError;
  }
}

}  // namespace rq
