#include "platform/terminal.h"

#include "platform/terminal_backend.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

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
#include <exception>

namespace rq {

// What a signal handler needs to put the terminal back: prepared while the
// backend opens, since nothing may be built inside a handler.
namespace {

struct RestoreState {
  volatile sig_atomic_t active = 0;
  int inFd = 0;
  int outFd = 1;
  termios original{};
  bool haveOriginal = false;
  char sequence[512] = {};
  size_t sequenceLength = 0;
};
RestoreState restoreState;
TerminalBackend* liveBackend = nullptr;

// Signals that end the program; the terminal is put back before it goes.
// Those that ask it to end exit with 128 + the number, as a shell reports
// them. Faults go on to what was there before (the default action, so a
// core dump still shows where; or a sanitizer's report).
constexpr int kEndSignals[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2,
                               SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
constexpr int kFaultSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS};
constexpr size_t kEnds = std::size(kEndSignals);
constexpr size_t kFaults = std::size(kFaultSignals);
struct sigaction previousEnd[kEnds];
struct sigaction previousFault[kFaults];
struct sigaction previousResize;
struct sigaction previousStop;   // curses' own Ctrl-Z handler
bool stopWrapped = false;
bool mouseReporting = false;     // the stop handler turns it off and on
// A stack for the fault handler, so a stack overflow still restores.
alignas(16) char faultStack[64 * 1024];

constexpr const char* kMouseOn = "\033[?1000h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1003l\033[?1000l";

// A stream of its own on a copy of fd, for curses to close; the copy is
// closed again when the stream cannot be made.
FILE* OpenStream(int fd, const char* mode) {
  UniqueFd copy(::dup(fd));
  if (!copy.valid()) return nullptr;
  FILE* f = ::fdopen(copy.get(), mode);
  if (f) copy.release();
  return f;
}

void AppendSequence(const char* s) {
  if (!s || s == reinterpret_cast<const char*>(-1)) return;
  size_t n = std::strlen(s);
  if (restoreState.sequenceLength + n >= sizeof restoreState.sequence) return;
  std::memcpy(restoreState.sequence + restoreState.sequenceLength, s, n);
  restoreState.sequenceLength += n;
}

const char* TerminfoString(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return (s == reinterpret_cast<const char*>(-1)) ? nullptr : s;
}

void OnEndSignal(int sig) {
  RestoreTerminal();
  ::_exit(128 + sig);
}

void OnResizeSignal(int) {
  if (liveBackend) liveBackend->noteResize();
}

void OnFaultSignal(int sig) {
  RestoreTerminal();
  for (size_t i = 0; i < kFaults; ++i)
    if (kFaultSignals[i] == sig) ::sigaction(sig, &previousFault[i], nullptr);
  // Blocked until this handler returns, then taken by the action put back;
  // a fault that raised nothing simply happens again on return.
  ::raise(sig);
}

// Ctrl-Z: curses leaves the screen, stops and redraws at fg; the mouse
// reporting it does not know of goes off for that time.
void OnStopSignal(int sig) {
  if (mouseReporting) WriteAll(restoreState.outFd, kMouseOff, std::strlen(kMouseOff));
  if (previousStop.sa_handler != SIG_DFL && previousStop.sa_handler != SIG_IGN)
    previousStop.sa_handler(sig);
  if (mouseReporting) WriteAll(restoreState.outFd, kMouseOn, std::strlen(kMouseOn));
}

void CatchSignals() {
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnEndSignal;
  for (size_t i = 0; i < kEnds; ++i) ::sigaction(kEndSignals[i], &sa, &previousEnd[i]);

  stack_t st{};
  st.ss_sp = faultStack;
  st.ss_size = sizeof faultStack;
  ::sigaltstack(&st, nullptr);
  sa.sa_handler = OnFaultSignal;
  sa.sa_flags = SA_ONSTACK;
  for (size_t i = 0; i < kFaults; ++i) ::sigaction(kFaultSignals[i], &sa, &previousFault[i]);

  sa.sa_handler = OnResizeSignal;
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &sa, &previousResize);
}

// After newterm: curses has put in its Ctrl-Z handler by now (or left the
// signal alone, when it was ignored), and ours goes round it.
void WrapStopSignal() {
  struct sigaction now{};
  ::sigaction(SIGTSTP, nullptr, &now);
  if (now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN) return;
  previousStop = now;
  struct sigaction sa = now;
  sa.sa_handler = OnStopSignal;
  ::sigaction(SIGTSTP, &sa, nullptr);
  stopWrapped = true;
}

void ReleaseSignals() {
  for (size_t i = 0; i < kEnds; ++i) ::sigaction(kEndSignals[i], &previousEnd[i], nullptr);
  for (size_t i = 0; i < kFaults; ++i) ::sigaction(kFaultSignals[i], &previousFault[i], nullptr);
  ::sigaction(SIGWINCH, &previousResize, nullptr);
  if (stopWrapped) ::sigaction(SIGTSTP, &previousStop, nullptr);
  stopWrapped = false;
}

void RestoreAtExit() { RestoreTerminal(); }

std::terminate_handler previousTerminate = nullptr;
void RestoreOnTerminate() {
  RestoreTerminal();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

void RestoreTerminal() {
  if (!restoreState.active) return;
  restoreState.active = 0;
  WriteAll(restoreState.outFd, restoreState.sequence, restoreState.sequenceLength);
  if (restoreState.haveOriginal) ::tcsetattr(restoreState.inFd, TCSANOW, &restoreState.original);
}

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

  restoreState.inFd = options.inFd;
  restoreState.outFd = options.outFd;
  restoreState.haveOriginal = ::tcgetattr(options.inFd, &restoreState.original) == 0;
  restoreState.sequenceLength = 0;

  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    whyNot = "cannot create a pipe";
    return nullptr;
  }
  b->wakeRead_ = wake[0];
  b->wakeWrite_ = wake[1];

  // Our handlers go in first: curses then leaves these signals alone.
  if (options.catchSignals) CatchSignals();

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
  liveBackend = b.get();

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
  mouseReporting = mouse;
  if (mouse) AppendSequence(kMouseOff);
  AppendSequence(TerminfoString("sgr0"));
  AppendSequence(TerminfoString("cnorm"));
  AppendSequence(TerminfoString("rmcup"));
  AppendSequence("\r\n");
  restoreState.active = 1;

  static bool hooksInstalled = false;
  if (!hooksInstalled) {
    hooksInstalled = true;
    std::atexit(RestoreAtExit);
    previousTerminate = std::set_terminate(RestoreOnTerminate);
  }
  if (mouse) WriteAll(options.outFd, kMouseOn, std::strlen(kMouseOn));
  return b;
}

TerminalBackend::~TerminalBackend() { shutdown(); }

void TerminalBackend::shutdown() {
  if (open_) {
    open_ = false;
    restoreState.active = 0;
    mouseReporting = false;
    if (mouse_) WriteAll(options_.outFd, kMouseOff, std::strlen(kMouseOff));
    curs_set(1);
    endwin();
    delscreen(handle_->screen);
    handle_->screen = nullptr;
    if (restoreState.haveOriginal) ::tcsetattr(options_.inFd, TCSANOW, &restoreState.original);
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
      if (!noticeShown_) return k;  // keys do nothing while the screen does not fit
    }
    int wait = -1;
    if (decoder_.waiting())
      wait = static_cast<int>(std::max<int64_t>(0, kEscWaitMs - (nowMs() - lastByteMs_)));
    bool wasSmall = noticeShown_;
    readInput(wait);
    if (decoder_.waiting() && nowMs() - lastByteMs_ >= kEscWaitMs) decoder_.timedOut();
    if (wasSmall || noticeShown_ || !sentValid_) flush(screen);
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

void TerminalBackend::pause(const Screen& screen, int ms) {
  flush(screen);
  if (ms > 0) SleepMs(ms);
}

void TerminalBackend::tone(const Screen& screen, int, int ms) {
  flush(screen);
  if (open_) beep();
  if (ms > 0) SleepMs(ms);
}

void TerminalBackend::present(const Screen& screen) {
  if (nowMs() - lastFlushMs_ >= 33) flush(screen);
}

std::unique_ptr<Backend> OpenTerminalBackend(std::string& whyNot) {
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
