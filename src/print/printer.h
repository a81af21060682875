// The printer conventions every printout shares: status and its messages,
// the title line, the wait for a busy printer, the reset. A printout's
// bytes go through its PrintJob.
#pragma once
#include <cstdint>
#include <string>

namespace rq {

enum class PrinterState { Ready = 0, OutOfPaper = 1, OffLine = 2, Busy = 3, PrinterError = 4 };

// The tests of the status byte in their order; the first that holds decides.
PrinterState StateOfStatusByte(uint8_t status);
// The status byte a printer kind reports for a state its queue is in,
// which StateOfStatusByte reads back as that state.
uint8_t StatusByteOf(PrinterState state);

PrinterState PrinterStatus();
bool PrinterReady();
// The message of the state (nothing for Ready) on row 12; column 0 means
// the column of the state's own message, otherwise the one given.
void ShowPrinterState(PrinterState state, int column = 0);
// The message text and its column.
std::string PrinterStateMessage(PrinterState state);
int PrinterStateColumn(PrinterState state);

std::string TitleLine();
// Waits while the printer is busy or the last job is still in its queue;
// a stuck printer offers a key after a while and gives up after a few
// minutes.
void WaitWhilePrinterBusy();
void PrinterReset();

}  // namespace rq
