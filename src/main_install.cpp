#include <cstdio>
#include <string>

#include "install/installer.h"
#include "platform/console.h"
#include "platform/guarded_run.h"
#include "platform/terminal.h"

int main() {
  std::string why;
  auto backend = rq::OpenTerminalBackend(why);
  if (!backend) {
    std::fprintf(stderr, "install: %s\n", why.c_str());
    return 1;
  }
  rq::SetBackend(backend.get());
  int code = rq::RunGuarded(*backend, "install", [] { return rq::RunInstaller(); });
  // Written only now, so the terminal's own screen cannot hide it.
  if (code != 0 && code != rq::kInternalErrorExit)
    std::fprintf(stderr, "%s\n", rq::InstallFailureReport().c_str());
  return code;
}
