// Every way out of a program's body shuts the terminal down and ends with
// one line and the right exit code.
#include "platform/program/guarded_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "support/headless.h"
#include "platform/program/run_time_error.h"

namespace rq {
namespace {

// Counts the calls in place of the base class's shutdown, so a second shutdown would show as well
// as a missing one.
struct CountingBackend : HeadlessBackend {
  int shutdowns = 0;
  void shutdown() override { ++shutdowns; }
};

// Each body ends in its own way, and the table gives the exit code and the exact text for both
// streams. A run-time error exits with its own code, 101 here, and reports on standard output;
// other exceptions share kInternalErrorExit and report on standard error.
TEST(GuardedRun, EveryEndShutsDownAndReportsOnce) {
  struct Case {
    const char* what;
    std::function<int()> body;
    int code;
    std::string out, err;
  } cases[] = {
      {"a normal end", [] { return 0; }, 0, "", ""},
      {"a file error",
       []() -> int { RunTimeError(dos_error::WriteError, "writing SMITH.GR1"); }, 101,
       "Runtime error 101 writing SMITH.GR1\n", ""},
      {"any other exception", []() -> int { throw std::logic_error("no such choice"); },
       kInternalErrorExit, "", "RQ: stopped by an internal error: no such choice\n"},
      {"no memory", []() -> int { throw std::bad_alloc(); }, kInternalErrorExit, "",
       "RQ: stopped: out of memory\n"},
      {"not even an exception", []() -> int { throw 7; }, kInternalErrorExit, "",
       "RQ: stopped by an internal error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new backend for each case starts the count at 0, so the 1 expected below belongs to this
    // run alone.
    CountingBackend backend;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = RunGuarded(backend, "RQ", c.body);
    // Both captures end before the checks, so that a failed check prints its message to the real
    // output.
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(backend.shutdowns, 1);
  }
}

}  // namespace
}  // namespace rq
