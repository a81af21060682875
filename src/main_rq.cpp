#include <cstdio>
#include <string>

#include "app/program.h"
#include "platform/console/console.h"
#include "platform/program/guarded_run.h"
#include "platform/program/printable_text.h"
#include "platform/console/terminal.h"
#include "platform/program/console_text.h"

int main() {
  std::string why;
  auto terminal = rq::OpenTerminal(why);
  if (!terminal) {
    rq::StderrText() << "RQ: " << rq::PrintableText(why) << "\n";
    rq::HoldClosingMessage();
    return 1;
  }
  rq::SetDevices(*terminal);
  rq::RunEnd end;
  int code = rq::RunGuarded(*terminal, "RQ", [&end] {
    end = rq::RunRollquill(rq::PrinterSetup::FromEnvironment);
    return end.exitCode;
  });
  // Written only now, so the restored terminal does not wipe it.
  rq::StdoutText() << end.closingOutput << std::flush;
  // A stop or a closing line is read before a window of its own closes.
  if (!end.closingOutput.empty() || code != 0) rq::HoldClosingMessage();
  return code;
}
