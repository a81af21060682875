#include <cstdio>
#include <string>

#include "app/program.h"
#include "platform/console/console.h"
#include "platform/program/guarded_run.h"
#include "platform/program/printable_text.h"
#include "platform/console/terminal.h"

int main() {
  std::string why;
  auto terminal = rq::OpenTerminal(why);
  if (!terminal) {
    std::fprintf(stderr, "RQ: %s\n", rq::PrintableText(why).c_str());
    return 1;
  }
  rq::SetDevices(*terminal);
  rq::RunEnd end;
  int code = rq::RunGuarded(*terminal, "RQ", [&end] {
    end = rq::RunRollquill(rq::PrinterSetup::FromEnvironment);
    return end.exitCode;
  });
  // Written only now, so the restored terminal does not wipe it.
  std::fputs(end.closingOutput.c_str(), stdout);
  return code;
}
