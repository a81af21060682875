#include "platform/program/user_identity.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace rq {

std::string LoginName() {
  if (const char* name = std::getenv("LOGNAME"); name && *name) return name;
  if (const char* name = std::getenv("USER"); name && *name) return name;
  // The reentrant lookup: rq_import journals on several threads at once,
  // and getpwuid's one static record would be shared between them.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (size_t{1} << 20))
    buffer.resize(buffer.size() * 2);
  if (found) return found->pw_name;
  return std::to_string(::geteuid());
}

std::string MachineName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

}  // namespace rq
