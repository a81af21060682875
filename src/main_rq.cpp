#include <cstdio>
#include <string>

#include "app/program.h"
#include "platform/console.h"
#include "platform/run_time_error.h"
#include "platform/terminal.h"

int main() {
  std::string why;
  auto backend = rq::openTerminalBackend(why);
  if (!backend) {
    std::fprintf(stderr, "RQ: %s\n", why.c_str());
    return 1;
  }
  rq::setBackend(backend.get());
  try {
    int code = rq::RunRollquill(true);
    backend->shutdown();
    // Written only now, so the restored terminal does not wipe it.
    std::fputs(rq::closingOutput().c_str(), stdout);
    return code;
  } catch (const rq::RunTimeStop& stop) {
    backend->shutdown();
    std::printf("%s\n", rq::runTimeReport(stop).c_str());
    return stop.code;
  }
}
