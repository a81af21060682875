// The printer conventions every printout shares: status and its messages,
// line ends, form feed, title line, the wait for a busy printer, the reset.
#pragma once
#include <cstdint>
#include <string>

namespace rq {

enum class PrinterState { Ready = 0, OutOfPaper = 1, OffLine = 2, Busy = 3, PrinterError = 4 };

// The tests of the status byte in their order; the first that holds decides.
PrinterState StateOfStatusByte(uint8_t status);

PrinterState PrinterStatus();
bool PrinterReady();
// The message of the state (nothing for Ready) on row 12; column 0 means
// the column of the state's own message, otherwise the one given.
void ShowPrinterState(PrinterState state, int column = 0);
// The message text and its column.
std::string PrinterStateMessage(PrinterState state);
int PrinterStateColumn(PrinterState state);

// Text and carriage return, line feed. A failed write is a run-time error 101.
void PrintLine(const std::string& text);
// Form feed, carriage return, line feed.
void PrintFormFeed();
// Bytes exactly as given (the calendar's bare form feed).
void PrintRaw(const std::string& bytes);
void PrintTitleLine();
std::string TitleLine();
void WaitWhilePrinterBusy();
void PrinterReset();
// The printout is over; a device that keeps jobs sends it now. The program's
// next wait for a key does the same, so a printout is one job even where a
// caller does not say so. A job that cannot be delivered is a run-time
// error 101, as a failed printer write is.
void EndPrintJob();
// Names the printout being printed ("Monthly Report Sep").
void PrintJobName(const std::string& name);

// The readiness sequence: true when ready; otherwise clears the screen,
// asks the status once more, shows its message and returns false.
bool PrinterReadyOrShowState(int column = 0);

}  // namespace rq
