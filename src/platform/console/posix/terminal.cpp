#include "platform/console/terminal.h"

#include "platform/console/posix/terminal_backend.h"
#include "platform/console/posix/terminal_restore.h"
#include "platform/console/posix/terminal_signals.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_all.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#undef tone  // a terminfo capability name, and our backend's tone()
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace rq {

namespace {

TerminalBackend* liveBackend = nullptr;

void OnResize() {
  if (liveBackend) liveBackend->noteResize();
}

// A stream of its own on a copy of fd, for curses to close; the copy is
// closed again when the stream cannot be made.
FILE* OpenStream(int fd, const char* mode) {
  UniqueFd copy(::dup(fd));
  if (!copy.valid()) return nullptr;
  FILE* f = ::fdopen(copy.get(), mode);
  if (f) copy.release();
  return f;
}

const char* TerminfoString(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return (s == reinterpret_cast<const char*>(-1)) ? nullptr : s;
}

}  // namespace

struct TerminalBackend::ScreenHandle {
  SCREEN* screen = nullptr;
  FILE* out = nullptr;
  FILE* in = nullptr;
};

std::unique_ptr<TerminalBackend> TerminalBackend::open(const TerminalOptions& options,
                                                       std::string& whyNot) {
  if (options.termType.empty() || options.termType == "dumb") {
    whyNot = "this terminal (TERM=" + options.termType + ") cannot show a full screen";
    return nullptr;
  }
  // Ask terminfo first: newterm on an unknown type may end the process.
  int err = 0;
  if (setupterm(options.termType.c_str(), options.outFd, &err) != OK) {
    whyNot = err == -1 ? "no terminal description database found"
                       : "unknown terminal type TERM=" + options.termType;
    return nullptr;
  }
  bool addressable = TerminfoString("cup") != nullptr;
  bool mouse = TerminfoString("kmous") != nullptr;
  del_curterm(cur_term);
  if (!addressable) {
    whyNot = "this terminal (TERM=" + options.termType + ") cannot move its cursor";
    return nullptr;
  }

  std::unique_ptr<TerminalBackend> b(new TerminalBackend());
  b->options_ = options;
  b->decoder_ = KeyDecoder(options.utf8);
  b->handle_ = std::make_unique<ScreenHandle>();

  TerminalRestore& restore = TheTerminalRestore();
  restore.inFd = options.inFd;
  restore.outFd = options.outFd;
  restore.haveOriginal = ::tcgetattr(options.inFd, &restore.original) == 0;
  restore.sequenceLength = 0;

  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    whyNot = "cannot create a pipe";
    return nullptr;
  }
  b->wakeRead_ = wake[0];
  b->wakeWrite_ = wake[1];

  // Our handlers go in first: curses then leaves these signals alone. The
  // backend is live from here, so a resize while curses starts (a terminal
  // split as the program comes up) still reaches the first key wait.
  liveBackend = b.get();
  if (options.catchSignals) CatchSignals(OnResize);

  ScreenHandle& h = *b->handle_;
  h.out = OpenStream(options.outFd, "w");
  h.in = OpenStream(options.inFd, "r");
  if (h.out && h.in) h.screen = newterm(options.termType.c_str(), h.out, h.in);
  if (!h.screen) {
    whyNot = "cannot start the terminal";
    b->shutdown();
    return nullptr;
  }
  set_term(h.screen);
  b->open_ = true;

  if (options.catchSignals) WrapStopSignal();

  // Raw input, read by us; signals stay on so Ctrl-C still ends the program
  // and Ctrl-Z suspends it, but Ctrl-\ is only a key.
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  {
    termios t{};
    if (::tcgetattr(options.inFd, &t) == 0) {
      t.c_lflag |= ISIG;
      t.c_cc[VQUIT] = _POSIX_VDISABLE;
      ::tcsetattr(options.inFd, TCSANOW, &t);
    }
    def_prog_mode();
  }

  if (options.colourAllowed && has_colors() && start_color() == OK && COLORS >= 8)
    b->colourMode_ = COLORS >= 16 ? ColourMode::Sixteen : ColourMode::Eight;
  getmaxyx(stdscr, b->rows_, b->cols_);

  // What RestoreTerminal sends: mouse off, plain attributes, visible
  // cursor, the main screen back.
  b->mouse_ = mouse;
  restore.mouseReporting = mouse;
  if (mouse) AppendRestoreSequence(kMouseOff);
  AppendRestoreSequence(TerminfoString("sgr0"));
  AppendRestoreSequence(TerminfoString("cnorm"));
  AppendRestoreSequence(TerminfoString("rmcup"));
  AppendRestoreSequence("\r\n");
  restore.active = 1;
  RestoreAtEveryExit();
  // A terminal that takes no mouse sequence goes on without the mouse.
  if (mouse) (void)WriteAll(options.outFd, kMouseOn, std::strlen(kMouseOn));
  return b;
}

TerminalBackend::~TerminalBackend() { shutdown(); }

void TerminalBackend::shutdown() {
  if (open_) {
    open_ = false;
    TerminalRestore& restore = TheTerminalRestore();
    restore.active = 0;
    restore.mouseReporting = 0;
    if (mouse_) (void)WriteAll(options_.outFd, kMouseOff, std::strlen(kMouseOff));  // nothing to tell
    curs_set(1);
    endwin();
    delscreen(handle_->screen);
    handle_->screen = nullptr;
    if (restore.haveOriginal) ::tcsetattr(options_.inFd, TCSANOW, &restore.original);
  }
  if (liveBackend == this) liveBackend = nullptr;
  if (handle_) {
    if (handle_->out) ::fclose(handle_->out);
    if (handle_->in) ::fclose(handle_->in);
    handle_.reset();
    if (options_.catchSignals) ReleaseSignals();
  }
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
}

int64_t TerminalBackend::nowMs() {
  if (options_.clock) return options_.clock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TerminalBackend::noteResize() {
  if (wakeWrite_ >= 0) {
    char c = 'r';
    ssize_t ignored = ::write(wakeWrite_, &c, 1);
    (void)ignored;
  }
}

// Waits up to timeoutMs (-1: no limit) for input or a resize, and feeds
// every byte that came to the decoder.
void TerminalBackend::readInput(int timeoutMs) {
  pollfd fds[2] = {{options_.inFd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  int n = ::poll(fds, 2, timeoutMs);
  if (n <= 0) return;
  if (fds[1].revents & POLLIN) {
    char buf[64];
    while (::read(wakeRead_, buf, sizeof buf) > 0) {
    }
    handleResize();
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    uint8_t buf[256];
    ssize_t got = ::read(options_.inFd, buf, sizeof buf);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) hangUp();
    for (ssize_t i = 0; i < got; ++i) decoder_.feed(buf[i]);
    if (got > 0) lastByteMs_ = nowMs();
  }
}

// The terminal went away: nobody is left to answer, so end as on SIGHUP.
void TerminalBackend::hangUp() {
  shutdown();
  ::_exit(128 + SIGHUP);
}

int TerminalBackend::readKey(const Screen& screen) {
  flush(screen);
  for (;;) {
    while (decoder_.hasKey()) {
      int k = decoder_.takeKey();
      if (!sender_.noticeShown()) return k;  // keys do nothing while the screen does not fit
    }
    int wait = -1;
    if (decoder_.waiting())
      wait = static_cast<int>(std::max<int64_t>(0, kEscWaitMs - (nowMs() - lastByteMs_)));
    bool wasSmall = sender_.noticeShown();
    readInput(wait);
    if (decoder_.waiting() && nowMs() - lastByteMs_ >= kEscWaitMs) decoder_.timedOut();
    if (wasSmall || sender_.noticeShown() || !sender_.sentValid()) flush(screen);
  }
}

bool TerminalBackend::keyWaiting() {
  readInput(0);
  if (decoder_.waiting() && nowMs() - lastByteMs_ >= kEscWaitMs) decoder_.timedOut();
  return decoder_.hasKey();
}

void TerminalBackend::discardTypeahead() {
  for (int i = 0; i < 64; ++i) {
    pollfd p{options_.inFd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
    readInput(0);
  }
  decoder_.discard();
}

namespace {
void SleepMs(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}
}  // namespace

void TerminalBackend::pause(int ms) {
  if (ms > 0) SleepMs(ms);
}

void TerminalBackend::tone(int, int ms) {
  if (open_) beep();
  if (ms > 0) SleepMs(ms);
}

std::unique_ptr<Terminal> OpenTerminal(std::string& whyNot) {
  if (!::isatty(0) || !::isatty(1)) {
    whyNot = "needs a terminal (standard input and output must be a terminal)";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  std::setlocale(LC_CTYPE, "");
  TerminalOptions o;
  o.termType = term ? term : "";
  o.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char* noColour = std::getenv("NO_COLOR");
  o.colourAllowed = !(noColour && *noColour);
  return TerminalBackend::open(o, whyNot);
}

}  // namespace rq
