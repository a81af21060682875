/*
 * Runs one interactive bash in a tmux server of its own and reads back the state it leaves the
 * terminal in. The session is addressed by its name, sh, so no pane id is kept. Each step is a
 * separate tmux command to the socket chosen in the constructor, and the waits repeat their
 * question until the answer fits.
 */
#include "support/tmux_shell.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/test_support.h"

namespace rq::test {

namespace {

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxShell::TmuxShell(const std::string& dir, int cols, int rows) : dir_(dir) {
  static std::atomic<int> count{0};
  // TmuxSession counts from 0 as well, so the prefix is what keeps the two kinds of server apart
  // within one process.
  socket_ = "rq-shell-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
  tmux("new-session -d -s sh -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
       " -c " + Quoted(dir) + " " +
       Quoted("env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"));
  waitFor("$");
}

TmuxShell::~TmuxShell() { tmux("kill-server"); }

std::string TmuxShell::tmux(const std::string& args) {
  return RunCommand("LC_ALL=C.UTF-8 tmux -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxShell::run(const std::string& line) {
  tmux("send-keys -t sh -l " + Quoted(line));
  // Enter needs a call of its own: under -l it would be typed as five letters.
  tmux("send-keys -t sh Enter");
}

void TmuxShell::keys(const std::string& names) { tmux("send-keys -t sh " + names); }

std::string TmuxShell::pane() { return tmux("capture-pane -p -t sh"); }

std::string TmuxShell::format(const std::string& fmt) {
  std::string out = tmux("display -p -t sh " + Quoted(fmt));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool TmuxShell::waitFor(const std::string& text, bool present) {
  // 200 naps of 50 ms make the ten seconds; the time the tmux calls take comes on top.
  for (int i = 0; i < 200; ++i) {
    if ((pane().find(text) != std::string::npos) == present) return true;
    Nap();
  }
  return false;
}

bool TmuxShell::waitForFormat(const std::string& fmt, const std::string& value) {
  for (int i = 0; i < 200; ++i) {
    if (format(fmt) == value) return true;
    Nap();
  }
  return false;
}

std::string TmuxShell::waitForFile(const std::string& name) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream f(dir_ + "/" + name);
    std::string word;
    // A file that is there but holds no word yet counts as not written.
    if (f >> word) return word;
    Nap();
  }
  return "(no " + name + ")";
}

}  // namespace rq::test
