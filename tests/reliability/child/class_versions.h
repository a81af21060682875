// The run of writes the crash test interrupts, shared by the child program
// that performs it and the test that checks what is left on disk.
#pragma once
#include <string>
#include <vector>

namespace rq::reliability {

constexpr int kClasses = 12;
constexpr int kRounds = 40;

// Lays kClasses identical classes (CLASSnn.GR1 with CLASSnn.CR1) in dir.
void LayDistrict(const std::string& dir);
// Round r on one class: odd rounds a mass update of two days, even rounds
// a roster save with a changed student, each through the program's own
// procedures.
void ApplyRound(const std::string& classFile, int round);
std::string ClassName(int i);
// The part of the journal line that round r writes for the class file by
// which it is found.
std::string RoundLineText(int round);
// What that line ends with: a mass update's line gives each student's old
// codes of the two days, then the new ones.
std::string RoundLineEnd(int round);

}  // namespace rq::reliability
