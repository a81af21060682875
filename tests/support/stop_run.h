// The run of a stop test's scenario at each of its file operations, and
// the judging of the folder after every stop, as the tests on Linux and on
// Windows share them. Each system supplies only how it runs a scenario
// apart (a child process) and how it stops the program there.
#pragma once
#include <functional>
#include <string>

#include "support/stop_scenarios.h"

namespace rq::test {

// Every fifth stop is the system's hardest (a kill), the others the
// program's own quick end.
inline bool HardStop(int stopAt) { return stopAt % 5 == 0; }

// What a run met: its file operations, and how many of them were on its
// records (its backups and journal).
struct StopCount {
  int operations = 0;
  int onRecords = 0;
};

// In the child: runs the scenario in the working folder on the headless
// screen and calls stop, which does not return, just before file operation
// stopAt (0: never). With a version log each rename's whole version is
// logged there. The keys running out ends the dialogue; anything else the
// run throws is thrown on.
StopCount RunUntilStop(const StopScenario& scenario, int stopAt, const std::string& versionLog,
                       const std::function<void()>& stop);

// In the parent: how one run in dir went, as the system's child told it.
struct StoppedRun {
  bool stopped = false;  // it reached its stop and ended there
  StopCount count;       // when it was not stopped: what it met
  bool counted = false;  // it ran to its end and told its count
};
using RunApart = std::function<StoppedRun(const StopScenario& scenario, const std::string& dir,
                                          int stopAt, const std::string& versionLog)>;

// What the stops of one scenario found; each fault is a test failure too.
struct StopTally {
  int operations = 0, onRecords = 0;  // of the run without a stop
  int tried = 0, hard = 0;
  int torn = 0, unrecorded = 0, unjournalled = 0, leftovers = 0, orphans = 0;
};

// Lays the scenario's district under dir, runs it once without a stop to
// count its operations and learn the new files, then once stopped before
// each operation in turn, judging every file after the stop and again
// after the next start.
StopTally StopAtEveryOperation(const StopScenario& scenario, const std::string& dir, const RunApart& run);

}  // namespace rq::test
