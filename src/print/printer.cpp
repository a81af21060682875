#include "print/printer.h"

#include "platform/console/console.h"
#include "print/printer_device.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/path_text.h"

namespace rq {

PrinterState StateOfStatusByte(uint8_t s) {
  // Ready needs 0x80 and 0x10 set with 0x20 and 0x08 clear. So 0x98 fails here on 0x08, passes the
  // three tests below and ends as PrinterError, while 0x00 is OffLine, not Busy, because 0x10 is
  // tested before 0x80.
  if ((s & 0xB8) == 0x90) return PrinterState::Ready;
  if (s & 0x20) return PrinterState::OutOfPaper;
  if (!(s & 0x10)) return PrinterState::OffLine;
  if (!(s & 0x80)) return PrinterState::Busy;
  return PrinterState::PrinterError;
}

uint8_t StatusByteOf(PrinterState state) {
  switch (state) {
    case PrinterState::Ready: return kStatusReady;
    case PrinterState::OutOfPaper: return kStatusOutOfPaper;
    case PrinterState::OffLine: return kStatusOffLine;
    case PrinterState::Busy: return kStatusBusy;
    case PrinterState::PrinterError: return kStatusError;
  }
  return kStatusOffLine;
}

// A status call may wait on the device or the print queue: what has been
// drawn is sent first.
PrinterState PrinterStatus() {
  FlushScreen();
  return StateOfStatusByte(CurrentPrinterDevice().statusByte());
}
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

// Each column centres its message on 80 columns: the 26 characters of the paper message start at
// (80 - 26) / 2 = 27. Changing a text means changing its column.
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
  const int at = column ? column : PrinterStateColumn(state);
  const std::string name = CurrentPrinterDevice().shownName();
  if (name.empty()) {
    Message(at, 12, PrinterStateMessage(state));
    return;
  }
  // The printer's name on a line of its own below, so a name typed wrong
  // is told from a printer that is switched off.
  const std::string line = " " + FitPath(name, kScreenCols - 4) + " ";
  const int nameAt = CentredColumn(line.size());
  SavedRect under = TheScreen().save(Rect{nameAt, 13, nameAt + static_cast<int>(line.size()) - 1, 13});
  WriteAt(nameAt, 13, line, ErrorAttr());
  Message(at, 12, PrinterStateMessage(state));
  TheScreen().restore(under);
  Present();
}

std::string TitleLine() { return std::string(20, ' ') + "    Rollquill V1.04a"; }

void WaitWhilePrinterBusy() {
  // A stuck printer must not hang the office: after a while a key ends the
  // wait, and after a few minutes it ends by itself.
  constexpr int64_t kOfferKeyAfterMs = 5000, kGiveUpAfterMs = 300000;
  int64_t start = NowMs();
  bool offered = false;
  SavedRect under = TheScreen().save(Rect{1, 25, 80, 25});
  // A job still queued keeps the wait going even when the status is Ready; a state other than Busy
  // ends it once no job is pending.
  while (PrinterStatus() == PrinterState::Busy || CurrentPrinterDevice().jobPending()) {
    int64_t waited = NowMs() - start;
    if (waited >= kGiveUpAfterMs) break;
    if (waited >= kOfferKeyAfterMs) {
      if (!offered) {
        WriteCentred(25, " Waiting for the printer - press any key to go on ", ErrorAttr());
        offered = true;
      }
      if (KeyWaiting()) {
        // The key is consumed, so it does not answer whatever the program asks next.
        ReadKey();
        break;
      }
    }
    PauseMs(100);
  }
  if (offered) {
    TheScreen().restore(under);
    Present();
  }
}

void PrinterReset() { CurrentPrinterDevice().reset(); }

}  // namespace rq
