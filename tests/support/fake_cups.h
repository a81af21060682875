// A stand-in for libcups, opened by the CUPS printer's tests in its place
// (RQ_CUPS_LIBRARY): a scheduler whose answers the test sets and whose
// requests it counts. Plain ints stand for the library's status codes.
#pragma once

namespace rq::test {

struct FakeCups {
  // The queue's attributes, as Get-Printer-Attributes answers them.
  int state = 3;  // idle
  bool accepting = true;
  const char* reasons = "none";  // comma-separated, sent as several values
  bool answers = true;           // false: every request runs out of time
  // Jobs.
  int nextJob = 7;
  int writeStatus = 100;  // HTTP continue
  int finishStatus = 0;   // successful-ok
  bool jobQueued = true;  // the last job stays in the queue
  // What the program asked.
  int statusAsks = 0, jobAsks = 0, created = 0, cancelled = 0;
};

}  // namespace rq::test

extern "C" rq::test::FakeCups* rqFakeCups();
