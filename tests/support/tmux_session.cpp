/*
 * Drives a tmux server through shell commands: tmux() runs an argument line on this session's
 * socket, and the answer is read from its standard output. The constructor sets the socket and the
 * id of the first pane, which an empty target stands for. Sending and waiting share one record of
 * Escapes not yet seen to be read: keys() enters one, and a later key or a successful wait on that
 * pane removes it.
 */
#include "support/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/test_support.h"
#include "support/wait.h"

namespace rq::test {

namespace {

// The newline after a pane id must go: in the middle of a later command line the shell would end
// the command there.
std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

TmuxStart ProgramIn(const std::string& dir, const std::string& program) {
  return {.dir = dir, .command = "env LANG=C.UTF-8 " + ShellQuoted(program) + "; echo $? > rc"};
}

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const TmuxStart& start) : dir_(start.dir) {
  // A server of its own for every session: one being shut down takes no
  // new session, and tests run side by side.
  static std::atomic<int> count{0};
  // The process id parts test programs running side by side, the counter the sessions within one:
  // process 4711 uses rq-test-4711-0, then rq-test-4711-1.
  socket_ = "rq-test-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
  const std::string command =
      start.command.empty()
          ? "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"
          : start.command;
  first_ = Trimmed(tmux("new-session -d -P -F '#{pane_id}' -s rq -x " + std::to_string(start.cols) +
                        " -y " + std::to_string(start.rows) +
                        (dir_.empty() ? "" : " -c " + ShellQuoted(dir_)) + " " +
                        ShellQuoted(command)));
  if (start.command.empty()) waitFor("$");
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

// The empty configuration keeps the user's own tmux settings out. Errors are dropped, so a command
// that fails returns the same empty text as one with nothing to say.
std::string TmuxSession::tmux(const std::string& args) {
  // The server takes its locale from its first client: UTF-8, so panes can
  // show and capture box drawing and accented letters.
  return RunCommand("LC_ALL=C.UTF-8 tmux -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null");
}

const std::string& TmuxSession::paneOf(const std::string& target) const {
  return target.empty() ? first_ : target;
}

std::string TmuxSession::split(const std::string& command) {
  return Trimmed(tmux("split-window -v -P -F '#{pane_id}' -t " + first_ +
                      (dir_.empty() ? "" : " -c " + ShellQuoted(dir_)) + " " +
                      ShellQuoted(command)));
}

void TmuxSession::run(const std::string& line, const std::string& target) {
  text(line, target);
  keys("Enter", target);
}

void TmuxSession::afterEscape(const std::string& pane) {
  const auto sent = escapeSent_.find(pane);
  if (sent == escapeSent_.end()) return;
  // An Escape sent 100 ms ago costs 50 ms more, one older than kEscGap nothing.
  std::this_thread::sleep_until(sent->second + kEscGap);
  escapeSent_.erase(sent);
}

// "a Escape b c" goes out as a and Escape together, then, after the gap, b and c together. Only a
// key spelt Escape is recorded as one.
void TmuxSession::keys(const std::string& names, const std::string& target) {
  const std::string& pane = paneOf(target);
  std::string together;
  const auto send = [&] {
    if (!together.empty()) tmux("send-keys -t " + pane + together);
    together.clear();
  };
  std::istringstream in(names);
  for (std::string name; in >> name;) {
    if (escapeSent_.count(pane)) {
      send();
      afterEscape(pane);
    }
    together += " " + name;
    if (name == "Escape") {
      send();
      escapeSent_[pane] = std::chrono::steady_clock::now();
    }
  }
  send();
}

void TmuxSession::text(const std::string& literal, const std::string& target) {
  afterEscape(paneOf(target));
  // The -l keeps a text such as Enter from being taken for the key of that name.
  tmux("send-keys -t " + paneOf(target) + " -l " + ShellQuoted(literal));
}

bool TmuxSession::take(const KeyStep& step, const std::string& target) {
  if (step.keys) keys(step.keys, target);
  if (step.text) text(step.text, target);
  return !step.waitFor || waitFor(step.waitFor, true, target);
}

std::string TmuxSession::walk(const std::vector<KeyStep>& steps, const std::string& target) {
  for (const KeyStep& step : steps) {
    if (take(step, target)) continue;
    const char* typed = step.keys ? step.keys : step.text ? step.text : "no key";
    // take() returns false only for a step that has a waitFor, so the pointer is not null here.
    return "no \"" + std::string(step.waitFor) + "\" after " + typed + "\n" + pane(target);
  }
  return "";
}

std::string TmuxSession::pane(const std::string& target) {
  return tmux("capture-pane -p -t " + paneOf(target));
}

std::string TmuxSession::paneWithColours(const std::string& target) {
  return tmux("capture-pane -e -p -t " + paneOf(target));
}

std::string TmuxSession::format(const std::string& fmt, const std::string& target) {
  std::string out = tmux("display -p -t " + paneOf(target) + " " + ShellQuoted(fmt));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

int TmuxSession::panePid(const std::string& target) {
  const std::string pid = format("#{pane_pid}", target);
  return pid.empty() ? 0 : std::atoi(pid.c_str());
}

bool TmuxSession::running() {
  // This calls system() and not tmux(), because the answer is the exit status, which tmux() does
  // not return.
  return std::system(("LC_ALL=C.UTF-8 tmux -f /dev/null -L " + socket_ +
                      " has-session -t rq 2>/dev/null")
                         .c_str()) == 0;
}

// With present false an empty capture counts as well, so the wait also succeeds once the pane is
// gone.
bool TmuxSession::waitFor(const std::string& text, bool present, const std::string& target) {
  if (!Eventually([&] { return (pane(target).find(text) != std::string::npos) == present; }))
    return false;
  escapeSent_.erase(paneOf(target));
  return true;
}

bool TmuxSession::waitForFormat(const std::string& fmt, const std::string& value,
                                const std::string& target) {
  if (!Eventually([&] { return format(fmt, target) == value; })) return false;
  escapeSent_.erase(paneOf(target));
  return true;
}

std::string TmuxSession::waitForFile(const std::string& name) {
  std::string word;
  Eventually([&] {
    std::ifstream f(dir_ + "/" + name);
    // The shell creates rc before echo writes to it; a file that is still empty yields no word and
    // is polled again.
    return static_cast<bool>(f >> word);
  });
  return word.empty() ? "(no " + name + ")" : word;
}

}  // namespace rq::test
