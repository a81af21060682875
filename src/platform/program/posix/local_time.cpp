#include "platform/program/local_time.h"

namespace rq {

// The C library's own zone, TZ included, as every Linux program has it.
void LocalTimeOf(std::time_t when, std::tm& local) { localtime_r(&when, &local); }

}  // namespace rq
