/*
 * Runs the body of a program and makes an exit code of its result, of a RunTimeStop's code or of
 * the internal error code. Exception text goes through PrintableText, since a cause may quote
 * outside bytes.
 */
#include "platform/program/guarded_run.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/program/printable_text.h"
#include "platform/program/run_time_error.h"
#include "platform/program/console_text.h"

namespace rq {

int RunGuarded(Display& display, const char* programName, const std::function<int()>& body) {
  try {
    int code = body();
    display.shutdown();
    return code;
  } catch (const RunTimeStop& stop) {
    // RunTimeStop is itself a std::exception, so behind the general handler its own code would be
    // lost.
    display.shutdown();
    StdoutText() << PrintableText(RunTimeReport(stop)) << std::endl;
    return stop.code;
  } catch (const std::bad_alloc&) {
    display.shutdown();
    std::fprintf(stderr, "%s: stopped: out of memory\n", programName);
  } catch (const std::exception& e) {
    display.shutdown();
    std::fprintf(stderr, "%s: stopped by an internal error: %s\n", programName,
                 PrintableText(e.what()).c_str());
  } catch (...) {
    display.shutdown();
    std::fprintf(stderr, "%s: stopped by an internal error\n", programName);
  }
  return kInternalErrorExit;
}

}  // namespace rq
