// The file browser on a real terminal backend over a pseudo-terminal: what
// a cursor key costs in bytes sent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <clocale>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/terminal_backend.h"
#include "support/test_support.h"
#include "ui/file_browser.h"

namespace rq {
namespace {

// Keys from a list; the screen goes through the terminal backend, and the
// bytes it sent are counted at every key.
class ScriptedTerminal : public Backend {
 public:
  ScriptedTerminal(TerminalBackend& term, int master, std::vector<int> keys)
      : term_(term), master_(master), keys_(keys.begin(), keys.end()) {}

  void present(const Screen& s) override { term_.present(s); }
  void flush(const Screen& s) override { term_.flush(s); }
  int readKey(const Screen& s) override {
    term_.flush(s);
    bytesAtKey.push_back(drain());
    if (keys_.empty()) throw KeysExhausted();
    int k = keys_.front();
    keys_.pop_front();
    return k;
  }
  bool keyWaiting() override { return !keys_.empty(); }
  void discardTypeahead() override {}
  void pause(const Screen& s, int) override { term_.flush(s); }
  void tone(const Screen& s, int, int) override { term_.flush(s); }
  int64_t nowMs() override { return term_.nowMs(); }
  bool monochrome() const override { return false; }

  std::vector<size_t> bytesAtKey;

 private:
  size_t drain() {
    size_t total = 0;
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      total += static_cast<size_t>(n);
    }
    return total;
  }

  TerminalBackend& term_;
  int master_;
  std::deque<int> keys_;
};

class FileBrowserTerminalTest : public test::ScreenTest {
 protected:
  void TearDown() override {
    setBackend(&backend);
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
    std::setlocale(LC_CTYPE, "C");
    ScreenTest::TearDown();
  }
  int master = -1, slave = -1;
};

TEST_F(FileBrowserTerminalTest, ACursorStepSendsOnlyTheTwoRowsThatChange) {
  for (int i = 0; i < 30; ++i) test::writeFile("CLASS" + std::to_string(10 + i) + ".GR1", "x");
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
  ScriptedTerminal scripted(*term, master, keys);
  setBackend(&scripted);
  browseFiles("*.GR1");
  term->shutdown();

  const std::vector<size_t>& b = scripted.bytesAtKey;
  ASSERT_EQ(b.size(), keys.size());
  EXPECT_GT(b[0], 1000u) << "the whole box is drawn first";
  for (size_t i = 1; i <= 5; ++i) EXPECT_LT(b[i], 200u) << "cursor step " << i;
  for (size_t i = b.size() - 3; i < b.size(); ++i) EXPECT_LT(b[i], 200u) << "cursor step " << i;
}

}  // namespace
}  // namespace rq
