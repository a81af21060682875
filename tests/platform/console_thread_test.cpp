// The screen belongs to the thread that installed the devices: a save
// committed on a worker thread (an import writing its classes on several)
// must not send it, or two threads would write the display at once.
#include <gtest/gtest.h>

#include <thread>

#include "platform/console/console.h"
#include "platform/files/replacing_save_file.h"
#include "support/test_support.h"

namespace rq {
namespace {

class ConsoleThreadTest : public test::ScreenTest {};

TEST_F(ConsoleThreadTest, OnlyTheDevicesOwnThreadSendsTheScreen) {
  backend.keepScreens(true);
  TheScreen().write(1, 1, "Please Wait", 0x1F);
  std::thread worker([] {
    FlushScreen();
    // A save's commit sends the screen before its flush to disk.
    ReplacingFile file("WORKER.GR1");
    ASSERT_TRUE(file.write("x"));
    EXPECT_EQ(file.commit(nullptr), 0);
  });
  worker.join();
  EXPECT_TRUE(backend.screensAtFlushes().empty());

  FlushScreen();
  ASSERT_EQ(backend.screensAtFlushes().size(), 1u);
  EXPECT_NE(backend.screensAtFlushes()[0].find("Please Wait"), std::string::npos);
}

}  // namespace
}  // namespace rq
