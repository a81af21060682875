// The attendance book from start-up to Quit.
#pragma once
#include <string>

namespace rq {

// Where the printer device comes from: the real program opens the one the
// environment names; tests set their own beforehand and keep it.
enum class PrinterSetup { KeepCurrent, FromEnvironment };

// Runs the program on the console's current backend; returns the exit code.
// A file error stops it with RunTimeStop, which main reports.
int RunRollquill(PrinterSetup printer = PrinterSetup::KeepCurrent);

// The directory the program was started in; every procedure ends back there.
const std::string& StartDirectory();

// What the run has to write on standard output once the terminal is
// restored (the "No such drive" stop); empty after a normal end.
const std::string& ClosingOutput();

}  // namespace rq
