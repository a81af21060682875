#include "print/win32/spooler_state.h"

#include <windows.h>
#include <winspool.h>

namespace rq {

namespace {

struct StateRow {
  uint32_t statusBits;
  uint32_t attributeBits;
  PrinterState state;
};

// The first row whose bits are set gives the state: paper before off line
// before error before busy, as the CUPS queue's reasons are taken.
constexpr StateRow kStates[] = {
    {PRINTER_STATUS_PAPER_OUT | PRINTER_STATUS_PAPER_PROBLEM, 0, PrinterState::OutOfPaper},
    {PRINTER_STATUS_OFFLINE | PRINTER_STATUS_PAUSED | PRINTER_STATUS_NOT_AVAILABLE |
         PRINTER_STATUS_PENDING_DELETION | PRINTER_STATUS_SERVER_UNKNOWN,
     PRINTER_ATTRIBUTE_WORK_OFFLINE, PrinterState::OffLine},
    {PRINTER_STATUS_ERROR | PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_NO_TONER |
         PRINTER_STATUS_DOOR_OPEN | PRINTER_STATUS_USER_INTERVENTION |
         PRINTER_STATUS_OUTPUT_BIN_FULL | PRINTER_STATUS_PAGE_PUNT | PRINTER_STATUS_OUT_OF_MEMORY,
     0, PrinterState::PrinterError},
    {PRINTER_STATUS_BUSY | PRINTER_STATUS_PRINTING | PRINTER_STATUS_PROCESSING |
         PRINTER_STATUS_WARMING_UP | PRINTER_STATUS_INITIALIZING | PRINTER_STATUS_IO_ACTIVE |
         PRINTER_STATUS_WAITING,
     0, PrinterState::Busy},
};

}  // namespace

PrinterState SpoolerPrinterState(uint32_t status, uint32_t attributes) {
  for (const StateRow& row : kStates)
    if ((status & row.statusBits) || (attributes & row.attributeBits)) return row.state;
  return PrinterState::Ready;
}

}  // namespace rq
