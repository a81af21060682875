// A real terminal for end-to-end tests: a tmux server of the test's own,
// one session of one or more panes, running an interactive bash with job
// control or a command of the test's. Every wait polls with the one limit
// of support/wait.h.
#pragma once
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace rq::test {

bool HaveTmux();

// How long a key after an Escape is held back: well past the program's own
// wait for the rest of a sequence (25 ms), so the Esc is read alone.
constexpr std::chrono::milliseconds kEscGap{150};

// One step of a run on the keyboard: tmux key names or a text typed as it
// stands, then a text the pane must show before the next step (none: the
// next step follows at once).
struct KeyStep {
  const char* keys = nullptr;
  const char* text = nullptr;
  const char* waitFor = nullptr;
};

struct TmuxStart {
  std::string dir = "";      // the first pane's working folder
  std::string command = "";  // run by sh in place of the interactive bash when set
  int cols = 100, rows = 30;
};

// The program at path alone on the terminal, started in dir in a UTF-8
// locale; once it ends, the first word of the file rc there is its exit
// status (waitForFile("rc")).
TmuxStart ProgramIn(const std::string& dir, const std::string& program);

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
  // Sends tmux key names, separated by spaces ("a n", "C-e t Down"), all
  // at once as a fast typist would. Only a key that follows an Escape is
  // held back, until kEscGap after it or until a wait below has seen the
  // pane change: a program that reads an Esc and the key after it together
  // takes them for one key (the terminal program an Alt letter or the start
  // of a sequence, Wine's console an Alt key of whatever follows).
  void keys(const std::string& names, const std::string& target = "");
  // Types the text as it stands (UTF-8 included), held back after an
  // Escape as keys() is.
  void text(const std::string& literal, const std::string& target = "");
  // One step of a run: keys() or text(), then the wait for its text.
  // False when the text did not come.
  bool take(const KeyStep& step, const std::string& target = "");
  // The steps in order: "" when each one's text came, otherwise the text
  // that did not and the pane as it stood.
  std::string walk(const std::vector<KeyStep>& steps, const std::string& target = "");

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

  // Waits for the text to stand (or not) in the pane. Once it does, an
  // Escape sent before counts as read: the keys after it go at once.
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
  // Sleeps out the rest of kEscGap after an Escape the pane has not yet
  // been seen to read.
  void afterEscape(const std::string& pane);
  std::string dir_;
  std::string socket_;
  std::string first_;
  // The panes sent an Escape as their last key, and when.
  std::map<std::string, std::chrono::steady_clock::time_point> escapeSent_;
};

}  // namespace rq::test
