/*
 * Runs a program's body and turns its return value or exception into an exit code. The backend is
 * shut down before a handler here prints anything.
 */
#include "platform/guarded_run.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/run_time_error.h"

namespace rq {

int RunGuarded(Backend& backend, const char* programName, const std::function<int()>& body) {
  try {
    int code = body();
    backend.shutdown();
    return code;
  } catch (const RunTimeStop& stop) {
    backend.shutdown();
    std::printf("%s\n", RunTimeReport(stop).c_str());
    std::fflush(stdout);
    return stop.code;
  } catch (const std::bad_alloc&) {
    // Handled ahead of std::exception, its base class, which would otherwise take it.
    backend.shutdown();
    std::fprintf(stderr, "%s: stopped: out of memory\n", programName);
  } catch (const std::exception& e) {
    backend.shutdown();
    std::fprintf(stderr, "%s: stopped by an internal error: %s\n", programName, e.what());
  } catch (...) {
    backend.shutdown();
    std::fprintf(stderr, "%s: stopped by an internal error\n", programName);
  }
  // Reached only from the handlers that print to standard error.
  return kInternalErrorExit;
}

}  // namespace rq
