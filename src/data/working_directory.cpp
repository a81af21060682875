/*
 * Reads the working directory and changes back to it later.
 */
#include "data/working_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/run_time_error.h"

namespace rq {

std::string workingDirectory() {
  std::vector<char> buf(4096);
  // With "." as the fallback, a later returnToDirectory() stays in whatever directory is then
  // current.
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ".";
  return buf.data();
}

void returnToDirectory(const std::string& dir) {
  if (::chdir(dir.c_str()) != 0) {
    int e = errno;
    runTimeError(dosErrorOf(e), "changing to " + dir + ": " + std::strerror(e));
  }
}

}  // namespace rq
