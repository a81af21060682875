// The printer conventions: status byte, line ends, form feed, title line,
// write failures and the readiness sequence.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "print/printer.h"
#include "support/test_support.h"
#include "ui/draw.h"

namespace rq {
namespace {

TEST(PrinterStatusByte, FirstTestThatHoldsDecides) {
  struct Case {
    uint8_t status;
    PrinterState state;
  } cases[] = {
      {0x90, PrinterState::Ready},        {0x91, PrinterState::Ready},  // time-out bit ignored
      {0xD6, PrinterState::Ready},                                      // bits 1, 2, 6 ignored
      {0xB0, PrinterState::OutOfPaper},   {0x20, PrinterState::OutOfPaper},
      {0x80, PrinterState::OffLine},      {0x00, PrinterState::OffLine},
      {0x88, PrinterState::OffLine},      {0x10, PrinterState::Busy},
      {0x18, PrinterState::Busy},         {0x98, PrinterState::PrinterError},
      {0xFF, PrinterState::OutOfPaper},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StateOfStatusByte(c.status), c.state) << std::hex << int(c.status);
}

class PrinterTest : public test::ScreenTest {
 protected:
  // True when text stood at (col, row) at some key read.
  bool seenAt(int col, int row, const std::string& text) const {
    size_t at = static_cast<size_t>((row - 1) * 81 + (col - 1));
    for (const std::string& s : backend.screensAtKeys())
      if (s.size() >= at + text.size() && s.compare(at, text.size(), text) == 0) return true;
    return false;
  }
};

TEST_F(PrinterTest, StatusComesFromTheDevice) {
  printer->status = 0xB0;
  EXPECT_EQ(PrinterStatus(), PrinterState::OutOfPaper);
  EXPECT_FALSE(PrinterReady());
  printer->status = 0x91;
  EXPECT_TRUE(PrinterReady());
}

TEST_F(PrinterTest, LinesEndInCarriageReturnLineFeedUntouched) {
  PrintLine("  two trailing  ");
  PrintLine("");
  PrintFormFeed();
  PrintRaw("\f");
  PrintTitleLine();
  EXPECT_EQ(printer->bytes, std::string("  two trailing  \r\n\r\n\x0c\r\n\x0c") +
                                "                        Rollquill V1.04a\r\n");
  EXPECT_EQ(TitleLine().find("Rollquill"), 24u);  // column 25
}

TEST_F(PrinterTest, FailedWriteStopsWithError101) {
  printer->failWrites = true;
  for (auto print : {+[] { PrintLine("x"); }, +[] { PrintFormFeed(); }, +[] { PrintTitleLine(); }}) {
    try {
      print();
      ADD_FAILURE() << "no stop";
    } catch (const RunTimeStop& stop) {
      EXPECT_EQ(stop.code, 101);
    }
  }
  EXPECT_EQ(printer->bytes, "");
}

TEST_F(PrinterTest, ReadinessSequenceShowsEachStateAtItsColumn) {
  struct Case {
    uint8_t status;
    const char* text;
    int column;
  } cases[] = {
      {0xB0, " ADD PAPER TO THE PRINTER ", 27},
      {0x80, " PRINTER IS OFFLINE ", 30},
      {0x10, " PRINTER IS BUSY, PLEASE WAIT ", 25},
      {0x98, " PRINTER ERROR. CHECK IT OUT! ", 25},
  };
  for (const Case& c : cases) {
    printer->status = c.status;
    keys({' '});
    EXPECT_FALSE(PrinterReadyOrShowState());
    EXPECT_TRUE(seenAt(c.column, 12, c.text)) << c.text;
    // The class summary puts every message at column 27.
    keys({' '});
    EXPECT_FALSE(PrinterReadyOrShowState(27));
    EXPECT_TRUE(seenAt(27, 12, c.text)) << c.text;
    // The message is taken away again after its key.
    EXPECT_FALSE(onScreen(c.text));
  }
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(PrinterTest, ReadyPrinterAsksNoKey) {
  printer->status = 0x90;
  EXPECT_TRUE(PrinterReadyOrShowState());
  ShowPrinterState(PrinterState::Ready);  // nothing to show: a key read would throw
  EXPECT_EQ(backend.screensAtKeys().size(), 0u);
}

TEST_F(PrinterTest, SecondStatusQueryDecidesTheMessage) {
  // Not ready at the first query, out of paper at the second.
  printer->statusQueue = "\x80";
  printer->status = 0xB0;
  keys({' '});
  EXPECT_FALSE(PrinterReadyOrShowState());
  EXPECT_TRUE(seenAt(27, 12, " ADD PAPER TO THE PRINTER "));
}

// A status call or the end of a job may block on the device: the box
// drawn before it has been sent by then.
TEST_F(PrinterTest, TheScreenIsSentBeforeTheDeviceIsAsked) {
  for (auto ask : {+[] { PrinterStatus(); }, +[] { EndPrintJob(); }}) {
    pleaseWait("Please Wait - Printing");
    ask();
    ASSERT_FALSE(backend.screensAtFlushes().empty());
    EXPECT_NE(backend.screensAtFlushes().back().find("Please Wait - Printing"), std::string::npos);
    clearScreen();
  }
}

TEST_F(PrinterTest, WaitWhileBusyPollsUntilTheBusyBitClears) {
  printer->statusQueue = std::string("\x10\x10\x10", 3);
  printer->status = 0x90;
  WaitWhilePrinterBusy();
  EXPECT_EQ(printer->statusQueue, "");
  // Other states are not waited for.
  printer->status = 0x80;
  WaitWhilePrinterBusy();
}

}  // namespace
}  // namespace rq
