#include <cstdio>
#include <string>

#include "install/installer.h"
#include "platform/console/console.h"
#include "platform/program/guarded_run.h"
#include "platform/program/printable_text.h"
#include "platform/console/terminal.h"

int main() {
  std::string why;
  auto terminal = rq::OpenTerminal(why);
  if (!terminal) {
    std::fprintf(stderr, "install: %s\n", rq::PrintableText(why).c_str());
    return 1;
  }
  rq::SetDevices(*terminal);
  rq::InstallerEnd end;
  int code = rq::RunGuarded(*terminal, "install", [&end] {
    end = rq::RunInstaller();
    return end.exitCode;
  });
  // Written only now, so the terminal's own screen cannot hide it. A
  // run-time stop has said what it has to say on standard output already.
  if (!end.failure.empty()) std::fprintf(stderr, "%s\n", rq::PrintableText(end.failure).c_str());
  return code;
}
