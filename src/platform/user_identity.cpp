/*
 * Names the user and the machine; a user lookup that fails falls through to the next source.
 */
#include "platform/user_identity.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace rq {

std::string LoginName() {
  if (const char* name = std::getenv("LOGNAME"); name && *name) return name;
  if (const char* name = std::getenv("USER"); name && *name) return name;
  if (const passwd* pw = ::getpwuid(::geteuid())) return pw->pw_name;
  return std::to_string(::geteuid());
}

std::string MachineName() {
  // The last byte stays zero, so a cut name still ends.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

}  // namespace rq
