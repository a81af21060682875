// A Windows printer's state from the spooler's status and attribute bits:
// when several bits are set at once, the one that needs the user first
// decides (paper, then off line, then an error, then busy).
#include <windows.h>
#include <winspool.h>

#include <gtest/gtest.h>

#include "print/win32/spooler_state.h"

namespace rq {
namespace {

TEST(SpoolerStateTest, TheBitsThatNeedTheUserFirstDecide) {
  struct Case {
    DWORD status, attributes;
    PrinterState expected;
  } cases[] = {
      {0, 0, PrinterState::Ready},
      {0, PRINTER_ATTRIBUTE_SHARED | PRINTER_ATTRIBUTE_LOCAL, PrinterState::Ready},
      {PRINTER_STATUS_PAPER_OUT | PRINTER_STATUS_OFFLINE | PRINTER_STATUS_ERROR,
       0, PrinterState::OutOfPaper},
      {PRINTER_STATUS_PAUSED, 0, PrinterState::OffLine},
      {PRINTER_STATUS_PRINTING, PRINTER_ATTRIBUTE_WORK_OFFLINE, PrinterState::OffLine},
      {PRINTER_STATUS_NOT_AVAILABLE | PRINTER_STATUS_BUSY, 0, PrinterState::OffLine},
      {PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_PRINTING, 0, PrinterState::PrinterError},
      {PRINTER_STATUS_DOOR_OPEN, 0, PrinterState::PrinterError},
      {PRINTER_STATUS_PRINTING | PRINTER_STATUS_WARMING_UP, 0, PrinterState::Busy},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpoolerPrinterState(c.status, c.attributes), c.expected)
        << std::hex << c.status << " " << c.attributes;
}

}  // namespace
}  // namespace rq
