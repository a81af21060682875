// The attendance book from start-up to Quit.
#pragma once
#include <string>

namespace rq {

// Runs the program on the console's current backend; returns the exit code.
// A file error stops it with RunTimeStop, which main reports. The program
// opens its printer device from the environment; tests set their own
// device beforehand and leave openPrinterDevice false.
int RunRollquill(bool openPrinterDevice = false);

// The directory the program was started in; every procedure ends back there.
const std::string& StartDirectory();

// What the run has to write on standard output once the terminal is
// restored (the "No such drive" stop); empty after a normal end.
const std::string& closingOutput();

}  // namespace rq
