// The printer conventions: status byte, line ends, form feed, title line,
// write failures and the readiness sequence.
#include <gtest/gtest.h>

#include "platform/program/run_time_error.h"
#include "print/print_job.h"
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
  PrintJob job("");
  job.line("  two trailing  ");
  job.line("");
  job.formFeed();
  job.raw("\f");
  job.titleLine();
  EXPECT_EQ(printer->bytes, std::string("  two trailing  \r\n\r\n\x0c\r\n\x0c") +
                                "                        Rollquill V1.04a\r\n");
  EXPECT_EQ(TitleLine().find("Rollquill"), 24u);  // column 25
}

TEST_F(PrinterTest, FailedWriteStopsWithError101) {
  printer->failWrites = true;
  for (auto print : {+[](PrintJob& job) { job.line("x"); }, +[](PrintJob& job) { job.formFeed(); },
                     +[](PrintJob& job) { job.titleLine(); }}) {
    try {
      PrintJob job("");
      print(job);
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
    EXPECT_FALSE(PrintJob("").ready());
    EXPECT_TRUE(seenAt(c.column, 12, c.text)) << c.text;
    // The class summary puts every message at column 27.
    keys({' '});
    EXPECT_FALSE(PrintJob("").ready(27));
    EXPECT_TRUE(seenAt(27, 12, c.text)) << c.text;
    // The message is taken away again after its key.
    EXPECT_FALSE(onScreen(c.text));
  }
  EXPECT_EQ(backend.keysLeft(), 0u);
}

// A printer with a name (the Windows printers) has it shown on the row
// below the fixed text, centred, and taken away with the message; a name
// too long for the row keeps its end.
TEST_F(PrinterTest, APrintersNameStandsOnTheLineBelowItsMessage) {
  printer->status = 0x80;
  for (const std::string& name : {std::string("Office Laser"), std::string(90, 'x') + "\\LASER"}) {
    printer->shown = name;
    keys({' '});
    EXPECT_FALSE(PrintJob("").ready());
    EXPECT_TRUE(seenAt(30, 12, " PRINTER IS OFFLINE ")) << name;
    const std::string line = " " + (name.size() > 76 ? "..." + name.substr(name.size() - 73) : name) + " ";
    EXPECT_TRUE(seenAt(static_cast<int>(80 - line.size()) / 2 + 1, 13, line)) << name;
    EXPECT_FALSE(onScreen(line)) << name;
  }
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(PrinterTest, ReadyPrinterAsksNoKey) {
  printer->status = 0x90;
  EXPECT_TRUE(PrintJob("").ready());
  ShowPrinterState(PrinterState::Ready);  // nothing to show: a key read would throw
  EXPECT_EQ(backend.screensAtKeys().size(), 0u);
}

TEST_F(PrinterTest, SecondStatusQueryDecidesTheMessage) {
  // Not ready at the first query, out of paper at the second.
  printer->statusQueue = "\x80";
  printer->status = 0xB0;
  keys({' '});
  EXPECT_FALSE(PrintJob("").ready());
  EXPECT_TRUE(seenAt(27, 12, " ADD PAPER TO THE PRINTER "));
}

// A status call or the end of a job may block on the device: the box
// drawn before it has been sent by then.
TEST_F(PrinterTest, TheScreenIsSentBeforeTheDeviceIsAsked) {
  for (auto ask : {+[] { PrinterStatus(); }, +[] { PrintJob("").finish(AfterPrinting::Return); }}) {
    PleaseWait("Please Wait - Printing");
    ask();
    ASSERT_FALSE(backend.screensAtFlushes().empty());
    EXPECT_NE(backend.screensAtFlushes().back().find("Please Wait - Printing"), std::string::npos);
    ClearScreen();
  }
}

TEST_F(PrinterTest, WaitWhileBusyPollsUntilTheBusyBitClears) {
  printer->statusQueue = std::string("\x10\x10\x10", 3);
  printer->status = 0x90;
  WaitWhilePrinterBusy();
  EXPECT_EQ(printer->statusQueue, "");
}

TEST_F(PrinterTest, WaitWhileBusyAsksOnceWhenThePrinterIsNotBusy) {
  for (uint8_t status : {0x90, 0x80, 0xB0, 0x98}) {
    printer->statusQueue = std::string(1, static_cast<char>(status)) + "\x10";
    int64_t before = backend.clockMs();
    WaitWhilePrinterBusy();
    EXPECT_EQ(printer->statusQueue, "\x10") << std::hex << int(status);
    EXPECT_EQ(backend.clockMs(), before) << "waited on a printer that is not busy";
  }
}

// A printer that stays busy: after 5 s a key may end the wait, and after
// five minutes it ends by itself (on the headless backend's virtual clock).
TEST_F(PrinterTest, AStuckBusyPrinterOffersAKeyAfterFiveSecondsAndGivesUp) {
  const std::string offer = " Waiting for the printer - press any key to go on ";
  printer->status = 0x10;
  WriteAt(1, 25, "row 25 before", 0x07);
  keys({'x'});
  WaitWhilePrinterBusy();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_GE(backend.clockMs(), 5000);
  EXPECT_LT(backend.clockMs(), 5200);
  ASSERT_EQ(backend.screensAtKeys().size(), 1u);
  EXPECT_NE(backend.screensAtKeys()[0].find(offer), std::string::npos);
  EXPECT_EQ(row(25).rfind("row 25 before", 0), 0u) << "row 25 is not put back";

  int64_t start = backend.clockMs();
  WaitWhilePrinterBusy();  // no key comes
  EXPECT_GE(backend.clockMs() - start, 300000);
  EXPECT_LT(backend.clockMs() - start, 300200);
  EXPECT_EQ(row(25).rfind("row 25 before", 0), 0u);
}

}  // namespace
}  // namespace rq
