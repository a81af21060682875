// The attendance book from start-up to Quit.
//
// What a procedure works on belongs to it: it reads a class into a roster
// and a calendar into a table of its own, and the start folder, the report
// date and what a run has to say at its end are passed down or returned.
// What stays process-wide, and why:
// - the console (platform/console/console.h): there is one screen and one
//   set of devices behind it, and every layer draws and waits through them;
// - the colours (ui/colours.h): read once at start-up, changed by Customize
//   Colors for every screen drawn after it;
// - the printer device (print/printer_device.h): one printer for the run,
//   chosen at start-up; each printout is a job of its own on it;
// - the terminal's restore state (platform/console/posix/terminal_restore.h)
//   and the live terminal: a signal handler is handed nothing, so what puts
//   the terminal back must lie where the handler finds it;
// - the seams the tests set and the program never changes: the file
//   operation seam (platform/files/file_operation_seam.h) and the menu's
//   dispatcher (app/dispatch.h).
#pragma once
#include <string>

namespace rq {

// Where the printer device comes from: the real program opens the one the
// environment names; tests set their own beforehand and keep it.
enum class PrinterSetup { KeepCurrent, FromEnvironment };

struct RunEnd {
  int exitCode = 0;
  // What the run has to write on standard output once the terminal is
  // restored (the "No such drive" stop); empty after a normal end.
  std::string closingOutput;
};

// Runs the program on the console's current devices, every procedure
// ending back in the folder it was started in. A file error stops it with
// RunTimeStop, which main reports.
RunEnd RunRollquill(PrinterSetup printer = PrinterSetup::KeepCurrent);

}  // namespace rq
