// Printer devices, played by a pseudo-terminal: a device that stalls is
// waited on without spinning and given up after the stall limit; a device
// whose status call fails is opened again, and one that is gone is off line.
#include <fcntl.h>
#include <pty.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "platform/program/run_time_error.h"
#include "print/device_printer.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "support/test_support.h"

namespace rq {
namespace {

// A pseudo-terminal whose other end nobody reads: its buffer fills and
// then it takes no more bytes. Given a folder, the printer's path is a
// link there to the terminal, and unplugging takes the link away too:
// another test may get the terminal's number as soon as it is free.
struct FakeDevice {
  explicit FakeDevice(const std::string& folder = "") {
    char name[256];
    int slave = -1;
    if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) {
      path = name;
      ::close(slave);
      if (!folder.empty()) {
        path = folder + "/printer-device";
        if (::symlink(name, path.c_str()) != 0) path.clear();
      }
    }
  }
  ~FakeDevice() {
    if (master >= 0) ::close(master);
  }
  void unplug() {
    ::close(master);
    master = -1;
    ::unlink(path.c_str());
  }
  int master = -1;
  std::string path;
};

int64_t CpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

class DevicePrinterTest : public test::ScreenTest {};

TEST_F(DevicePrinterTest, AStalledDeviceWaitsWithoutSpinningThenStops) {
  FakeDevice device;
  ASSERT_FALSE(device.path.empty());
  // The 30-second limit on a clock that runs thirty times faster: a second
  // of real waiting.
  int64_t start = SteadyMs();
  StallLimit limit{30000, [start] { return start + (SteadyMs() - start) * 30; }};
  SetPrinterDevice(std::make_unique<DevicePrinter>(device.path, limit));
  ASSERT_TRUE(PrinterReady());

  int64_t cpuBefore = CpuMs(), wallBefore = SteadyMs();
  std::string report;
  try {
    PrintJob job("");
    for (int i = 0; i < 100000; ++i) job.line(std::string(78, 'x'));
  } catch (const RunTimeStop& stop) {
    report = RunTimeReport(stop);
  }
  int64_t cpu = CpuMs() - cpuBefore, wall = SteadyMs() - wallBefore;

  EXPECT_EQ(report, "Runtime error 101 writing to the printer " + device.path +
                        ": took no data for 30 seconds");
  EXPECT_GE(wall, 900);
  // A busy loop would burn about the whole second.
  EXPECT_LT(cpu, wall / 4) << "cpu " << cpu << " ms over " << wall << " ms";
  bool noticed = false;
  for (const std::string& s : backend.screensAtFlushes())
    noticed = noticed || s.find(kPrinterStallNotice) != std::string::npos;
  EXPECT_TRUE(noticed) << "row 25 did not say the printer stalls";
}

TEST_F(DevicePrinterTest, AStatusCallThatFailsOpensTheDeviceAgain) {
  FakeDevice device(dir);
  ASSERT_FALSE(device.path.empty());
  SetPrinterDevice(std::make_unique<DevicePrinter>(device.path));
  // A terminal has no printer status: a driver without one is ready.
  EXPECT_EQ(PrinterStatus(), PrinterState::Ready);
  // Unplugged, its status call fails and it cannot be opened again.
  device.unplug();
  EXPECT_EQ(PrinterStatus(), PrinterState::OffLine);

  SetPrinterDevice(std::make_unique<DevicePrinter>(dir + "/no-such-device"));
  EXPECT_EQ(PrinterStatus(), PrinterState::OffLine);
}

}  // namespace
}  // namespace rq
