#include "print/printer.h"

#include "platform/console.h"
#include "platform/run_time_error.h"
#include "print/printer_device.h"
#include "ui/draw.h"

namespace rq {

PrinterState StateOfStatusByte(uint8_t s) {
  if ((s & 0xB8) == 0x90) return PrinterState::Ready;
  if (s & 0x20) return PrinterState::OutOfPaper;
  if (!(s & 0x10)) return PrinterState::OffLine;
  if (!(s & 0x80)) return PrinterState::Busy;
  return PrinterState::PrinterError;
}

PrinterState PrinterStatus() { return StateOfStatusByte(printerDevice().statusByte()); }
bool PrinterReady() { return PrinterStatus() == PrinterState::Ready; }

std::string PrinterStateMessage(PrinterState state) {
  switch (state) {
    case PrinterState::OutOfPaper: return " ADD PAPER TO THE PRINTER ";
    case PrinterState::OffLine: return " PRINTER IS OFFLINE ";
    case PrinterState::Busy: return " PRINTER IS BUSY, PLEASE WAIT ";
    case PrinterState::PrinterError: return " PRINTER ERROR. CHECK IT OUT! ";
    case PrinterState::Ready: break;
  }
  return "";
}

int PrinterStateColumn(PrinterState state) {
  switch (state) {
    case PrinterState::OutOfPaper: return 27;
    case PrinterState::OffLine: return 30;
    case PrinterState::Busy: return 25;
    case PrinterState::PrinterError: return 25;
    case PrinterState::Ready: break;
  }
  return 0;
}

void ShowPrinterState(PrinterState state, int column) {
  if (state == PrinterState::Ready) return;
  message(column ? column : PrinterStateColumn(state), 12, PrinterStateMessage(state));
}

void PrintRaw(const std::string& bytes) {
  if (!printerDevice().write(bytes))
    runTimeError(dos_error::WriteError, "writing to the printer");
}

void PrintLine(const std::string& text) { PrintRaw(text + "\r\n"); }
void PrintFormFeed() { PrintRaw("\f\r\n"); }

std::string TitleLine() { return std::string(20, ' ') + "    Rollquill V1.04a"; }
void PrintTitleLine() { PrintLine(TitleLine()); }

void WaitWhilePrinterBusy() {
  // Polls as the old busy loop did, but lets the clock run between polls.
  while (PrinterStatus() == PrinterState::Busy) pauseMs(10);
}

void PrinterReset() { printerDevice().reset(); }
void EndPrintJob() { printerDevice().endJob(); }

bool PrinterReadyOrShowState(int column) {
  if (PrinterReady()) return true;
  clearScreen();
  ShowPrinterState(PrinterStatus(), column);
  return false;
}

}  // namespace rq
