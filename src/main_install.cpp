#include <cstdio>
#include <string>

#include "install/installer.h"
#include "platform/console/console.h"
#include "platform/program/guarded_run.h"
#include "platform/program/printable_text.h"
#include "platform/console/terminal.h"
#include "platform/program/console_text.h"

int main() {
  std::string why;
  auto terminal = rq::OpenTerminal(why);
  if (!terminal) {
    rq::StderrText() << "install: " << rq::PrintableText(why) << "\n";
    rq::HoldClosingMessage();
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
  if (!end.failure.empty()) rq::StderrText() << rq::PrintableText(end.failure) << "\n";
  // A failed install or a stop said why; its window stays until a key.
  if (code != 0) rq::HoldClosingMessage();
  return code;
}
