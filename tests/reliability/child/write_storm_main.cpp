// Runs the crash test's writes in a folder until it is killed or done.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/console/console.h"
#include "support/headless.h"
#include "reliability/child/class_versions.h"

int main(int argc, char** argv) {
  if (argc < 2 || ::chdir(argv[1]) != 0) return 2;
  rq::HeadlessBackend backend;
  // Keys for any message a write might show; the run never waits for more.
  backend.pushKeys(std::vector<int>(100000, 13));
  rq::SetDevices(backend);
  for (int r = 1; r <= rq::reliability::kRounds; ++r)
    for (int i = 1; i <= rq::reliability::kClasses; ++i)
      rq::reliability::ApplyRound(rq::reliability::ClassName(i), r);
  return 0;
}
