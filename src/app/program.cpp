#include "app/program.h"

namespace rq {

int RunRollquill() { return 0; }

}  // namespace rq
