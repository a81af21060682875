#include "platform/program/console_text.h"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// The length of the text's beginning that ends on a whole UTF-8 letter: a
// letter cut between two writes waits for its other bytes.
size_t WholeLetters(const std::string& s) {
  size_t i = s.size();
  size_t back = 0;
  while (i > 0 && back < 4 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) {
    --i;
    ++back;
  }
  if (i == 0) return s.size();
  const unsigned char lead = static_cast<unsigned char>(s[i - 1]);
  const size_t need = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  return need > back ? i - 1 : s.size();
}

// UTF-8 in, wide characters out to the console, a line at a time.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  ~ConsoleBuffer() override { send(); }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    pending_ += static_cast<char>(c);
    if (c == '\n' || pending_.size() >= 4096) send();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<size_t>(n));
    if (pending_.find('\n') != std::string::npos || pending_.size() >= 4096) send();
    return n;
  }
  int sync() override {
    send();
    return 0;
  }

 private:
  void send() {
    const size_t whole = WholeLetters(pending_);
    if (whole == 0) return;
    const std::wstring wide = WideName(pending_.substr(0, whole));
    pending_.erase(0, whole);
    for (size_t at = 0; at < wide.size();) {
      DWORD written = 0;
      const DWORD n = static_cast<DWORD>(std::min<size_t>(wide.size() - at, 8192));
      if (!WriteConsoleW(console_, wide.data() + at, n, &written, nullptr) || written == 0) return;
      at += written;
    }
  }
  HANDLE console_;
  std::string pending_;
};

bool IsConsole(HANDLE h) {
  DWORD mode = 0;
  return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode);
}

// The standard stream as it is for a file or pipe; a console's own
// stream over it otherwise.
std::ostream& TextStream(DWORD which, std::ostream& standard) {
  HANDLE h = GetStdHandle(which);
  if (!IsConsole(h)) return standard;
  standard.flush();
  // Kept to the program's end: both may still be written from its last
  // destructors.
  static ConsoleBuffer* buffers[2] = {nullptr, nullptr};
  static std::ostream* streams[2] = {nullptr, nullptr};
  const int i = which == STD_OUTPUT_HANDLE ? 0 : 1;
  if (!streams[i]) {
    buffers[i] = new ConsoleBuffer(h);
    streams[i] = new std::ostream(buffers[i]);
    if (i == 1) streams[i]->setf(std::ios::unitbuf);
  }
  return *streams[i];
}

}  // namespace

std::ostream& StdoutText() { return TextStream(STD_OUTPUT_HANDLE, std::cout); }
std::ostream& StderrText() { return TextStream(STD_ERROR_HANDLE, std::cerr); }

void HoldClosingMessage() {
  DWORD processes[2] = {0, 0};
  // Only this program in the console: no Command Prompt to go back to.
  if (GetConsoleProcessList(processes, 2) != 1) return;
  // Output sent to a file or a pipe left nothing in the window to read.
  if (!IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)) && !IsConsole(GetStdHandle(STD_ERROR_HANDLE)))
    return;
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (!IsConsole(in)) return;
  std::fflush(stdout);
  std::fflush(stderr);
  StdoutText() << "\nPress any key to close this window" << std::flush;
  FlushConsoleInputBuffer(in);
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (!ReadConsoleInputW(in, &record, 1, &read) || read == 0) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

}  // namespace rq
