// An interactive bash with job control on a real terminal (a tmux pane of
// its own server), for tests of what the terminal is left in: its modes,
// the alternate screen and mouse reporting.
#pragma once
#include <string>

namespace rq::test {

bool HaveTmux();

class TmuxShell {
 public:
  // Starts bash in dir on a cols x rows pane.
  explicit TmuxShell(const std::string& dir, int cols = 100, int rows = 30);
  ~TmuxShell();
  TmuxShell(const TmuxShell&) = delete;
  TmuxShell& operator=(const TmuxShell&) = delete;

  // Types a command line and Enter.
  void run(const std::string& line);
  // Sends tmux key names (C-z, Escape, a).
  void keys(const std::string& names);
  std::string pane();
  // A tmux format of the pane, e.g. "#{alternate_on}".
  std::string format(const std::string& fmt);
  // Waits up to ten seconds for the text to stand (or not) in the pane.
  bool waitFor(const std::string& text, bool present = true);
  // Waits up to ten seconds for the format to read value.
  bool waitForFormat(const std::string& fmt, const std::string& value);
  // Waits up to ten seconds for the file in dir and returns its first word.
  std::string waitForFile(const std::string& name);

 private:
  std::string tmux(const std::string& args);
  std::string dir_;
  std::string socket_;
};

}  // namespace rq::test
