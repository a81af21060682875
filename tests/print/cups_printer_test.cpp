// The CUPS printer against a stand-in for libcups: what it asks the
// scheduler, how often, and what it does when a job cannot be sent.
#ifdef RQ_FAKE_CUPS
#include <dlfcn.h>

#include <cstdlib>

#include "platform/console/console.h"
#include "platform/program/run_time_error.h"
#include "print/cups_printer.h"
#include "print/pdf_library.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "support/fake_cups.h"
#include "support/test_support.h"

namespace rq {
namespace {

class CupsPrinterTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    test::ScreenTest::SetUp();
    // Jobs go to a queue as PDF.
    if (!PdfLibraryLoads()) GTEST_SKIP() << "the PDF library does not load";
    ::setenv("RQ_CUPS_LIBRARY", RQ_FAKE_CUPS, 1);
    void* library = ::dlopen(RQ_FAKE_CUPS, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto find = reinterpret_cast<test::FakeCups* (*)()>(::dlsym(library, "rqFakeCups"));
    ASSERT_NE(find, nullptr);
    fake = find();
    *fake = test::FakeCups{};
    // The busy wait's clock and the printer's are the headless one.
    SetPrinterDevice(std::make_unique<CupsPrinter>("", [this] { return backend.clockMs(); }));
  }
  // One printout; the run-time error line when it fails, "" otherwise.
  std::string printout() {
    try {
      PrintJob job("");
      job.titleLine();
      job.formFeed();
      job.finish(AfterPrinting::Return);
    } catch (const RunTimeStop& stop) {
      return RunTimeReport(stop);
    }
    return "";
  }
  test::FakeCups* fake = nullptr;
};

TEST_F(CupsPrinterTest, TheQueuesAttributesAreReadWhole) {
  struct Case {
    int state;
    bool accepting;
    const char* reasons;
    PrinterState expected;
  } cases[] = {
      {3, true, "none", PrinterState::Ready},
      {4, true, "none", PrinterState::Busy},
      {3, false, "none", PrinterState::OffLine},
      // The reasons come as several values; the last one counts too.
      {3, true, "toner-low-warning,media-empty-error", PrinterState::OutOfPaper},
  };
  for (const Case& c : cases) {
    fake->state = c.state;
    fake->accepting = c.accepting;
    fake->reasons = c.reasons;
    backend.pause(2000);  // a fresh answer, not one kept from before
    EXPECT_EQ(PrinterStatus(), c.expected) << c.state << " " << c.reasons;
  }
}

TEST_F(CupsPrinterTest, ASchedulerThatDoesNotAnswerIsOffLineAndAskedOnce) {
  fake->answers = false;
  keys({' '});
  EXPECT_FALSE(PrintJob("").ready());
  EXPECT_TRUE(seenOnScreen(" PRINTER IS OFFLINE "));
  // The readiness check asks twice; the second time the silence is fresh.
  EXPECT_EQ(fake->statusAsks, 1);
}

TEST_F(CupsPrinterTest, AJobThatFailsAfterItWasCreatedIsCancelled) {
  struct Case {
    const char* name;
    int writeStatus, finishStatus;
    bool sent;
  } cases[] = {
      {"ok", 100, 0x0000, true},
      {"options ignored or substituted", 100, 0x0001, true},
      {"options conflicting", 100, 0x0002, true},
      {"write refused", 500, 0x0000, false},
      {"document refused", 100, 0x0400, false},
  };
  for (const Case& c : cases) {
    fake->writeStatus = c.writeStatus;
    fake->finishStatus = c.finishStatus;
    fake->cancelled = 0;
    fake->jobQueued = false;
    ++fake->nextJob;
    std::string failure = printout();
    if (c.sent) {
      EXPECT_EQ(failure, "") << c.name;
      EXPECT_EQ(fake->cancelled, 0) << c.name;
    } else {
      EXPECT_EQ(failure, "Runtime error 101 sending the printout to the printer the default CUPS "
                         "queue: the job could not be sent")
          << c.name;
      EXPECT_EQ(fake->cancelled, fake->nextJob) << c.name;
    }
  }
}

// A job that stays in the queue: the wait asks after it once a second of
// its clock, and a key ends the wait after five seconds.
TEST_F(CupsPrinterTest, TheBusyWaitAsksTheSchedulerOnceASecond) {
  ASSERT_EQ(printout(), "");
  fake->statusAsks = fake->jobAsks = 0;
  keys({'x'});
  WaitWhilePrinterBusy();
  int64_t waited = backend.clockMs();
  EXPECT_GE(waited, 5000);
  EXPECT_LE(fake->jobAsks + fake->statusAsks, waited / 1000 + 1);
  EXPECT_GE(fake->jobAsks, 5);

  // Once the job has left, the queue itself is asked again.
  fake->jobQueued = false;
  backend.pause(1000);
  EXPECT_EQ(PrinterStatus(), PrinterState::Ready);
  EXPECT_GE(fake->statusAsks, 1);
}

}  // namespace
}  // namespace rq
#endif
