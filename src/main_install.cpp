#include <cstdio>
#include <string>

#include "install/installer.h"
#include "platform/console.h"
#include "platform/guarded_run.h"
#include "platform/terminal.h"

int main() {
  std::string why;
  auto terminal = rq::OpenTerminal(why);
  if (!terminal) {
    std::fprintf(stderr, "install: %s\n", why.c_str());
    return 1;
  }
  rq::SetDevices(*terminal);
  int code = rq::RunGuarded(*terminal, "install", [] { return rq::RunInstaller(); });
  // Written only now, so the terminal's own screen cannot hide it. A
  // run-time stop has said what it has to say on standard output already.
  const std::string& failure = rq::InstallFailureReport();
  if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  return code;
}
