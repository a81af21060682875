// The save paths the tests that stop a run at each of its file operations
// drive, on Linux and on Windows alike: each with its district, its keys
// and what it must change. How a run is stopped is each system's own.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rq::test {

struct StopScenario {
  std::string name;
  int classes;
  std::vector<int> keys;      // what the dialogue is given; it ends when they run out
  std::function<void()> run;  // in the district's folder
  std::function<void(const std::string& dir)> layMore = nullptr;
  // The flushing pool's threads start on their work only once the dialogue
  // has made this many writes, so that every class's copies, lines and
  // flushes are outstanding at once, every stop in them falls among many,
  // and the pool's groups (and so its operations) are the same in every run.
  int poolWaitsForWrites = 0;
  // Every class file or calendar that changed has its journal line and
  // its backup copy of the old bytes, both made before it.
  bool recordsEachChange = false;
  // Files the run must change: one it failed to change (a save refused)
  // would have every stop after it judged against the old bytes.
  std::vector<std::string> changes = {};
  // A new class is whole after the next run: no class calendar is left
  // without its class file.
  bool newClassesWhole = false;
};

// The scenarios, those that save many classes in a row over `many` of them
// (a Windows child starts slowly, so its test takes fewer).
std::vector<StopScenario> StopScenarios(int many);

// The scenario's name in letters and digits, as a test's name.
std::string StopScenarioTestName(const StopScenario& scenario);

}  // namespace rq::test
