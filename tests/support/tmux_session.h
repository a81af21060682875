// A real terminal for end-to-end tests: a tmux server of the test's own,
// one session of one or more panes, running an interactive bash with job
// control or a command of the test's. Every wait polls with the one limit
// of support/wait.h.
#pragma once
#include <string>

namespace rq::test {

bool HaveTmux();

struct TmuxStart {
  std::string dir = "";      // the first pane's working folder
  std::string command = "";  // run by sh in place of the interactive bash when set
  int cols = 100, rows = 30;
};

class TmuxSession {
 public:
  // The first pane; with no command an interactive bash (prompt "$ "),
  // ready for run() when the constructor returns.
  explicit TmuxSession(const TmuxStart& start);
  explicit TmuxSession(const std::string& dir) : TmuxSession(TmuxStart{.dir = dir}) {}
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& firstPane() const { return first_; }
  // A second pane below, running the command in dir; returns its id for
  // the functions below (whose target "" is the first pane).
  std::string split(const std::string& command);

  // Types a command line and Enter.
  void run(const std::string& line, const std::string& target = "");
  // Sends tmux key names (C-z, Escape, a).
  void keys(const std::string& names, const std::string& target = "");
  // The same, then a gap longer than the program's Esc wait, so an Esc and
  // the letter after it arrive as two keys.
  void keysApart(const std::string& names, const std::string& target = "");
  // Types the text as it stands (UTF-8 included).
  void text(const std::string& literal, const std::string& target = "");

  std::string pane(const std::string& target = "");
  // The same with the colours and attributes as the terminal's SGR
  // sequences, for tests that compare two programs' screens cell by cell.
  std::string paneWithColours(const std::string& target = "");
  // A tmux format of the pane, e.g. "#{alternate_on}".
  std::string format(const std::string& fmt, const std::string& target = "");
  // The pane's process (a shell, or the command itself).
  int panePid(const std::string& target = "");
  // True while the session has a pane left (a command pane ends with it).
  bool running();

  // Waits for the text to stand (or not) in the pane.
  bool waitFor(const std::string& text, bool present = true, const std::string& target = "");
  // Waits for the format to read value.
  bool waitForFormat(const std::string& fmt, const std::string& value,
                     const std::string& target = "");
  // Waits for the file (relative to the first pane's folder) to hold a word
  // and returns its first word, or "(no NAME)".
  std::string waitForFile(const std::string& name);

 private:
  std::string tmux(const std::string& args);
  const std::string& paneOf(const std::string& target) const;
  std::string dir_;
  std::string socket_;
  std::string first_;
};

}  // namespace rq::test
