// The terminal backend on a pseudo-terminal: what it sends, what curses
// holds for each cell, keys typed into the terminal, and the restore.
#include "platform/console/console.h"
#include "platform/console/posix/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <clocale>
#include <string>

#include "platform/console/keys.h"
#include "support/test_support.h"
#include "support/wait.h"

namespace rq {
namespace {

// Owns both ends of a pseudo-terminal. The backend gets the slave as its terminal, while the test
// plays the person and the display by writing to and reading from the master.
class Pty {
 public:
  Pty(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    // After a failure both ends are -1, which the destructor skips and the fixture's open() checks
    // for.
    if (::openpty(&master, &slave, nullptr, nullptr, &ws) != 0) master = slave = -1;
    // Non-blocking, so that drain() stops when nothing is left instead of waiting for more output.
    if (master >= 0) ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
  }
  void resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master, TIOCSWINSZ, &ws);
  }
  // Everything the backend has sent so far.
  std::string drain() {
    std::string out;
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(master, buf, sizeof buf);
      // An empty master gives -1 here, which is the normal way out of the loop.
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  void type(const std::string& bytes) { (void)!::write(master, bytes.data(), bytes.size()); }
  // Wait (up to the one wait limit) until what was typed has reached the
  // slave, or until the backend's output has reached the master.
  bool typedArrived() { return waitReadable(slave); }
  bool outputArrived() { return waitReadable(master); }

  int master = -1, slave = -1;

 private:
  static bool waitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    // A timeout gives 0 and an error -1, and both count as nothing having arrived.
    return ::poll(&p, 1, static_cast<int>(test::kWaitLimit.count())) > 0;
  }
};

struct TermSetup {
  int cols = 80, rows = 25;
  std::string term = "xterm-256color";
  bool utf8 = true;
  bool colour = true;
  std::function<int64_t()> clock;
};

class TerminalBackendTest : public ::testing::Test {
 protected:
  void open(const TermSetup& s) {
    // The locale comes before the backend is opened, because curses takes its character encoding
    // from LC_CTYPE.
    std::setlocale(LC_CTYPE, s.utf8 ? "C.UTF-8" : "C");
    pty = std::make_unique<Pty>(s.cols, s.rows);
    ASSERT_GE(pty->master, 0);
    TerminalOptions o;
    o.inFd = o.outFd = pty->slave;
    o.termType = s.term;
    o.utf8 = s.utf8;
    o.colourAllowed = s.colour;
    o.catchSignals = false;
    o.clock = s.clock;
    std::string why;
    backend = TerminalBackend::open(o, why);
    ASSERT_TRUE(backend) << why;
    // Throws away what starting up sent, so that a test's later drain() holds only the output of
    // its own flushes.
    pty->drain();
  }
  void TearDown() override {
    test::ResetSeams();  // the console may still hold the backend
    if (backend) backend->shutdown();
    std::setlocale(LC_CTYPE, "C");
  }

  // Declared before the backend so that it is destroyed after it: the descriptors the backend was
  // given stay open as long as it lives.
  std::unique_ptr<Pty> pty;
  std::unique_ptr<TerminalBackend> backend;
  Screen screen;
};

TEST_F(TerminalBackendTest, OneChangedCellSendsFarLessThanAFullPaint) {
  open({});
  screen.fill(Rect{}, 177, 0x1F);
  screen.write(30, 22, "Press F1 for Help", 0x70);
  backend->flush(screen);
  size_t full = pty->drain().size();
  // 80 x 25 is 2000 cells, so this asks for more than a byte per cell.
  EXPECT_GT(full, 2000u);

  screen.put(40, 12, 'X', 0x4F);
  backend->flush(screen);
  size_t one = pty->drain().size();
  EXPECT_GT(one, 0u);
  EXPECT_LT(one, 64u);  // a move, the colours, the glyph, the cursor back

  backend->flush(screen);
  EXPECT_EQ(pty->drain().size(), 0u);  // nothing changed, nothing sent
}

// With no cell changed, the cursor alone is still worth a flush.
TEST_F(TerminalBackendTest, ACursorMoveAloneIsSent) {
  open({});
  screen.setCursor(5, 5);
  backend->flush(screen);
  pty->drain();
  screen.setCursor(6, 5);
  backend->flush(screen);
  EXPECT_GT(pty->drain().size(), 0u);
  screen.setCursorShape(CursorShape::Hidden);
  backend->flush(screen);
  EXPECT_NE(pty->drain().find("\x1b[?25l"), std::string::npos) << "cursor not hidden";
}

TEST_F(TerminalBackendTest, PresentHoldsBackUntilTheProgramWaits) {
  open({});
  screen.fill(Rect{}, ' ', 0x07);
  backend->flush(screen);
  pty->drain();
  screen.write(1, 1, "progress", 0x07);
  backend->present(screen);  // right after a flush: held back by the frame cap
  EXPECT_EQ(pty->drain().size(), 0u);
  SetDevices(*backend);
  // PauseMs() is given no screen, so what it should send has to be in the console's own screen
  // first.
  TheScreen() = screen;
  PauseMs(0);  // a wait sends at once
  SetDevices(nullptr, nullptr, nullptr);
  EXPECT_GT(pty->drain().size(), 0u);
  // The shown cells count from 0 and the Screen's from 1: what was written at column 1, row 1 is
  // read back from row 0, index 0.
  EXPECT_EQ(backend->shownRow(0).substr(0, 8), U"progress");
}

TEST_F(TerminalBackendTest, GlyphsInUtf8AndAsciiFallback) {
  // Eight one-byte glyphs, one for each character expected below; the first, 0xC9, shows as ╔ in
  // UTF-8 and as + in ASCII.
  const std::string line = "\xC9\xCD\xBB\x10\x11\xB1\xB3\x18";
  for (bool utf8 : {true, false}) {
    TermSetup s;
    s.utf8 = utf8;
    open(s);
    screen.write(1, 1, line, 0x07);
    backend->flush(screen);
    EXPECT_EQ(backend->shownRow(0).substr(0, 8), utf8 ? U"╔═╗►◄▒│↑" : U"+-+><#|^");
    std::string sent = pty->drain();
    if (!utf8) {
      // The char must be unsigned: where plain char is signed, a byte of 0x80 or more would be
      // negative and pass the check.
      for (unsigned char c : sent) EXPECT_LT(c, 0x80) << "non-ASCII byte sent";
      EXPECT_EQ(sent.find("\x1b(0"), std::string::npos) << "alternate character set used";
    }
    // Shut down while its terminal is still there: the next open() replaces pty, closing these
    // descriptors, before it replaces backend.
    backend->shutdown();
  }
}

TEST_F(TerminalBackendTest, SixteenColoursAndBrightBackground) {
  open({});
  screen.put(1, 1, 'a', 0x1F);  // white on blue
  screen.put(2, 1, 'b', 0xF0);  // black on bright white (bit 7)
  screen.put(3, 1, 'c', 0x4E);  // yellow on red
  backend->flush(screen);
  // The low four bits of an attribute are the foreground and the high four the background.
  // Terminal colours have the red and blue bits the other way round, so 0x4E, foreground 14 (1110)
  // on background 4 (0100), is expected as 11 (1011) on 1 (0001).
  struct {
    int x, fg, bg;
  } cases[] = {{0, 15, 4}, {1, 0, 15}, {2, 11, 1}};
  for (auto c : cases) {
    auto cell = backend->shownCell(c.x, 0);
    EXPECT_EQ(cell.fg, c.fg) << c.x;
    EXPECT_EQ(cell.bg, c.bg) << c.x;
    EXPECT_FALSE(cell.bold) << c.x;
  }
  EXPECT_FALSE(backend->monochrome());
}

TEST_F(TerminalBackendTest, EightColoursShowBrightAsBold) {
  TermSetup s;
  s.term = "xterm";  // 8 colours
  open(s);
  screen.put(1, 1, 'a', 0x1F);
  screen.put(2, 1, 'b', 0x17);
  backend->flush(screen);
  // With 8 colours, foreground 15 becomes 7 plus bold. The second cell is 7 to begin with, so it
  // has the same colour without the bold.
  EXPECT_TRUE(backend->shownCell(0, 0).bold);
  EXPECT_EQ(backend->shownCell(0, 0).fg, 7);
  EXPECT_EQ(backend->shownCell(0, 0).bg, 4);
  EXPECT_FALSE(backend->shownCell(1, 0).bold);
}

TEST_F(TerminalBackendTest, NoColourIsMonochrome) {
  TermSetup s;
  // Only this option rules colour out; the terminal type is still the 256-colour default.
  s.colour = false;
  open(s);
  EXPECT_TRUE(backend->monochrome());
  screen.put(1, 1, 'a', 0x70);  // black on light grey: reverse
  screen.put(2, 1, 'b', 0x1F);  // white on blue: bright, not reverse
  backend->flush(screen);
  EXPECT_TRUE(backend->shownCell(0, 0).reverse);
  EXPECT_FALSE(backend->shownCell(1, 0).reverse);
  EXPECT_TRUE(backend->shownCell(1, 0).bold);
}

TEST_F(TerminalBackendTest, UnderlinedCellsAreBoldWhereTheTerminalCannotUnderline) {
  struct {
    const char* term;
    bool underline, bold;
  } cases[] = {{"xterm-256color", true, false}, {"vt52", false, true}};
  for (auto c : cases) {
    TermSetup s;
    s.term = c.term;
    open(s);
    // Attribute 0x07 has no bright bit, so bold on this cell can only come from the underline. The
    // plain cell beside it shows that neither effect spreads.
    screen.put(1, 1, 'R', 0x07, kUnderline);
    screen.put(2, 1, 'e', 0x07);
    backend->flush(screen);
    EXPECT_EQ(backend->shownCell(0, 0).underline, c.underline) << c.term;
    EXPECT_EQ(backend->shownCell(0, 0).bold, c.bold) << c.term;
    EXPECT_FALSE(backend->shownCell(1, 0).underline) << c.term;
    EXPECT_FALSE(backend->shownCell(1, 0).bold) << c.term;
    backend->shutdown();
  }
}

TEST_F(TerminalBackendTest, CentredInALargerTerminal) {
  TermSetup s;
  s.cols = 100;
  s.rows = 30;
  open(s);
  screen.put(1, 1, 'A', 0x07);
  screen.put(80, 25, 'Z', 0x07);
  backend->flush(screen);
  // The spare space is halved and rounded down: (100 - 80) / 2 = 10 columns and (30 - 25) / 2 = 2
  // rows. The last cell is then at 10 + 79 = 89 and 2 + 24 = 26.
  EXPECT_EQ(backend->shownCell(10, 2).glyph, U'A');
  EXPECT_EQ(backend->shownCell(89, 26).glyph, U'Z');
}

TEST_F(TerminalBackendTest, SmallTerminalShowsNoticeUntilResized) {
  TermSetup s;
  s.cols = 70;
  s.rows = 20;
  open(s);
  screen.write(1, 1, "MENU", 0x07);
  backend->flush(screen);
  // Row 10, counted from 0, is halfway down the 20 rows this terminal has.
  EXPECT_NE(backend->shownRow(10).find(U"Please enlarge the terminal to at least 80 x 25"),
            std::u32string::npos);

  pty->resize(80, 25);
  // Changing the size of the pty is not enough here: the backend is told of it, then takes it in,
  // and only then does the flush paint the real screen.
  backend->noteResize();
  backend->keyWaiting();  // takes in the resize
  backend->flush(screen);
  EXPECT_EQ(backend->shownRow(0).substr(0, 4), U"MENU");
  EXPECT_EQ(backend->shownRow(10).find(U"Please enlarge"), std::u32string::npos);
}

TEST_F(TerminalBackendTest, KeysTypedIntoTheTerminal) {
  open({});
  // Four keys in one write: the first three bytes together are Up, then come q, Enter and
  // Backspace. Each readKey() takes one key and leaves the rest for the next.
  pty->type("\x1b[A" "q\r\x7f");
  EXPECT_EQ(backend->readKey(screen), key::Up);
  EXPECT_EQ(backend->readKey(screen), 'q');
  EXPECT_EQ(backend->readKey(screen), key::Enter);
  EXPECT_EQ(backend->readKey(screen), key::Backspace);

  pty->type("abc");
  // keyWaiting() answers at once, so without this wait it could look before the bytes have reached
  // the slave.
  ASSERT_TRUE(pty->typedArrived());
  EXPECT_TRUE(backend->keyWaiting());
  backend->discardTypeahead();
  EXPECT_FALSE(backend->keyWaiting());
}

// A lone Esc is told from the start of a key's sequence by the time that
// passes after it, on a clock the test moves.
TEST_F(TerminalBackendTest, ALoneEscIsDecidedByTheClock) {
  int64_t now = 1000;
  TermSetup s;
  s.clock = [&now] { return now; };
  open(s);

  pty->type("\x1b");
  ASSERT_TRUE(pty->typedArrived());
  // This call meets the Esc with the clock at 1000, so the time to decide is 1000 + kEscWaitMs: a
  // millisecond earlier there is still no key, and at that very moment there is.
  EXPECT_FALSE(backend->keyWaiting());
  now += kEscWaitMs - 1;
  EXPECT_FALSE(backend->keyWaiting());
  now += 1;
  ASSERT_TRUE(backend->keyWaiting());
  EXPECT_EQ(backend->readKey(screen), key::Esc);

  // The rest of the sequence just in time: one key.
  pty->type("\x1b");
  ASSERT_TRUE(pty->typedArrived());
  EXPECT_FALSE(backend->keyWaiting());
  now += kEscWaitMs - 1;
  pty->type("[A");
  ASSERT_TRUE(pty->typedArrived());
  ASSERT_TRUE(backend->keyWaiting());
  EXPECT_EQ(backend->readKey(screen), key::Up);
  // With the wait run out again, an Esc left over from the sequence would now show up as a second
  // key.
  now += kEscWaitMs;
  EXPECT_FALSE(backend->keyWaiting());
}

// The terminal going away while the program waits for a key ends it as a
// hang-up would, with the exit code of SIGHUP.
TEST(TerminalHangUp, EndsTheProgramWaitingForAKey) {
  Pty p(80, 25);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child closes its copy of the master first. A terminal hangs up only when the last
  // descriptor for its master is closed, and that has to be the parent's.
  if (child == 0) {
    ::close(p.master);
    TerminalOptions o;
    o.inFd = o.outFd = p.slave;
    o.termType = "xterm-256color";
    o.catchSignals = false;
    std::string why;
    auto b = TerminalBackend::open(o, why);
    // 99 tells a failed open from the expected 129. _exit() keeps the child from running the test
    // program's own exit handlers.
    if (!b) ::_exit(99);
    Screen s;
    s.write(1, 1, "ready", 0x07);
    // Nothing was flushed, so the "ready" the parent waits for is sent by readKey() itself. The
    // loop has no way out but the end of the process.
    for (;;) b->readKey(s);
  }
  std::string sent;
  while (sent.find("ready") == std::string::npos && p.outputArrived()) sent += p.drain();
  ASSERT_NE(sent.find("ready"), std::string::npos);
  ::close(p.master);
  // Keeps the destructor from closing the same number again, which may belong to another file by
  // then.
  p.master = -1;
  int status = 0;
  pid_t done = 0;
  // Bounded, so a program that hangs fails the test instead of holding it.
  test::Eventually([&] { return (done = ::waitpid(child, &status, WNOHANG)) != 0; });
  // With WNOHANG, waitpid() gives 0 as long as the child runs, so 0 here means the time ran out.
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "still running after the terminal hung up";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

TEST_F(TerminalBackendTest, ShutdownRestoresTerminalModes) {
  // A terminal of its own, not the fixture's, because the modes must be read before any backend
  // has changed them.
  Pty p(80, 25);
  termios before{};
  ASSERT_EQ(::tcgetattr(p.slave, &before), 0);
  TerminalOptions o;
  o.inFd = o.outFd = p.slave;
  o.termType = "xterm-256color";
  o.catchSignals = false;
  std::string why;
  auto b = TerminalBackend::open(o, why);
  ASSERT_TRUE(b) << why;
  termios during{};
  ::tcgetattr(p.slave, &during);
  // Without ICANON keys arrive one by one instead of by the line, and without ECHO the terminal
  // does not print them itself.
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(during.c_lflag & ISIG, 0u);  // Ctrl-C still ends the program
  b->shutdown();
  termios after{};
  ::tcgetattr(p.slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

// A signal ends the program with 128 + its number, the terminal restored.
TEST_F(TerminalBackendTest, SignalRestoresAndExits) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    Pty p(80, 25);
    termios before{};
    ASSERT_EQ(::tcgetattr(p.slave, &before), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // catchSignals keeps its default here, since the backend's own handling of signals is what
      // is tested.
      TerminalOptions o;
      o.inFd = o.outFd = p.slave;
      o.termType = "xterm-256color";
      std::string why;
      auto b = TerminalBackend::open(o, why);
      if (!b) ::_exit(99);
      Screen s;
      s.write(1, 1, "ready", 0x07);
      b->flush(s);
      for (;;) ::pause();
    }
    std::string sent;
    test::Eventually([&] {
      sent += p.drain();
      return sent.find("ready") != std::string::npos;
    });
    ASSERT_NE(sent.find("ready"), std::string::npos);
    ::kill(child, sig);
    int status = 0;
    ::waitpid(child, &status, 0);
    // True only if the process exited by itself; one killed by the signal's default action would
    // fail here.
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    // The parent still holds the slave, so the modes and the last output can be read after the
    // child is gone.
    termios after{};
    ::tcgetattr(p.slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << sig;
    sent += p.drain();
    EXPECT_NE(sent.find("\x1b[?1049l"), std::string::npos) << "main screen not restored";
    EXPECT_NE(sent.find("\x1b[?1000l"), std::string::npos) << "mouse left on";
  }
}

// Counts by probing: F_GETFD fails on a number that is not open. Descriptors from 1024 up are not
// seen.
int OpenDescriptorCount() {
  int n = 0;
  for (int fd = 0; fd < 1024; ++fd)
    if (::fcntl(fd, F_GETFD) != -1) ++n;
  return n;
}

// An output that cannot be written (open for reading only) gives curses no
// stream: the copies made for it are closed again.
TEST(TerminalOpen, AStreamThatCannotBeMadeLeavesNoDescriptorOpen) {
  Pty p(80, 25);
  // Opened anew by name, because a duplicate of the slave would share its read and write access.
  // O_NOCTTY keeps it from becoming the controlling terminal.
  int readOnly = ::open(::ttyname(p.slave), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  // Taken once the pty and the read-only descriptor are open, so that a difference can only come
  // from open().
  int before = OpenDescriptorCount();
  TerminalOptions o;
  o.inFd = p.slave;
  o.outFd = readOnly;
  o.termType = "xterm";
  o.catchSignals = false;
  std::string why;
  EXPECT_FALSE(TerminalBackend::open(o, why));
  EXPECT_EQ(why, "cannot start the terminal");
  EXPECT_EQ(OpenDescriptorCount(), before);
  ::close(readOnly);
}

TEST(TerminalOpen, RefusesDumbAndUnknownTerminals) {
  Pty p(80, 25);
  for (const char* term : {"dumb", "", "no-such-terminal-type"}) {
    TerminalOptions o;
    o.inFd = o.outFd = p.slave;
    o.termType = term;
    o.catchSignals = false;
    std::string why;
    EXPECT_FALSE(TerminalBackend::open(o, why)) << term;
    // A refusal must also say why, not just return nothing.
    EXPECT_FALSE(why.empty()) << term;
  }
}

}  // namespace
}  // namespace rq
