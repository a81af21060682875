// The file browser on a real terminal backend over a pseudo-terminal: what
// a cursor key costs in bytes sent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "support/headless.h"
#include "platform/console/keys.h"
#include "platform/console/posix/terminal_backend.h"
#include "support/test_support.h"
#include "ui/file_browser.h"

namespace rq {
namespace {

// Keys from the headless list; at every key the screen goes through the
// terminal backend, and the bytes it sent since the last key are counted.
class CountingTerminal : public HeadlessBackend {
 public:
  CountingTerminal(TerminalBackend& term, int master) : term_(term), master_(master) {}

  int readKey(const Screen& s) override {
    term_.flush(s);
    size_t sent = 0;
    char buf[65536];
    for (ssize_t n; (n = ::read(master_, buf, sizeof buf)) > 0;) sent += static_cast<size_t>(n);
    bytesAtKey.push_back(sent);
    return HeadlessBackend::readKey(s);
  }

  std::vector<size_t> bytesAtKey;

 private:
  TerminalBackend& term_;
  int master_;
};

class FileBrowserTerminalTest : public test::ScreenTest {
 protected:
  void TearDown() override {
    SetDevices(backend);
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
    std::setlocale(LC_CTYPE, "C");
    ScreenTest::TearDown();
  }
  int master = -1, slave = -1;
};

TEST_F(FileBrowserTerminalTest, ACursorStepSendsOnlyTheTwoRowsThatChange) {
  for (int i = 0; i < 30; ++i) test::WriteFile("CLASS" + std::to_string(10 + i) + ".GR1", "x");
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  TerminalOptions o;
  o.inFd = o.outFd = slave;
  o.termType = "xterm-256color";
  o.catchSignals = false;
  std::string why;
  auto term = TerminalBackend::open(o, why);
  ASSERT_TRUE(term) << why;
  // Down over the visible rows, then past the last one (a scroll), then
  // back up.
  std::vector<int> keys(5, key::Down);
  keys.insert(keys.end(), 15, key::Down);
  keys.insert(keys.end(), 3, key::Up);
  keys.push_back(key::Esc);
  CountingTerminal counting(*term, master);
  counting.pushKeys(keys);
  SetDevices(counting);
  BrowseFiles("*.GR1");
  term->shutdown();

  const std::vector<size_t>& b = counting.bytesAtKey;
  ASSERT_EQ(b.size(), keys.size());
  EXPECT_GT(b[0], 1000u) << "the whole box is drawn first";
  for (size_t i = 1; i <= 5; ++i) EXPECT_LT(b[i], 200u) << "cursor step " << i;
  for (size_t i = b.size() - 3; i < b.size(); ++i) EXPECT_LT(b[i], 200u) << "cursor step " << i;
}

}  // namespace
}  // namespace rq
