// One printout as one job: started with its name, it checks the printer's
// readiness, takes the printout's lines and form feeds and is finished
// once, so whatever the program shows or asks while a report is made, the
// printout stays one job (one PDF, one queue job) under its report's name.
#pragma once
#include <string>
#include <string_view>

namespace rq {

class PrinterDevice;

enum class AfterPrinting { Return, WaitWhileBusy };

class PrintJob {
 public:
  // Nothing reaches the printer until the first line.
  explicit PrintJob(std::string name);
  // A job left unfinished (an early return, a run-time stop) is ended
  // here with what it holds, and a failure to deliver it is not reported.
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The readiness check: true when the printer is ready; otherwise clears
  // the screen, asks the status once more and shows its message (at the
  // column given, or the message's own), and returns false.
  [[nodiscard]] bool ready(int column = 0);

  // Text and carriage return, line feed. A failed write is a run-time
  // error 101.
  void line(std::string_view text);
  // Form feed, carriage return, line feed.
  void formFeed();
  // Bytes exactly as given (the calendar's bare form feed).
  void raw(std::string_view bytes);
  void titleLine();

  // Ends the job: the printer sends what it holds (a job that cannot be
  // delivered is a run-time error 101, as a failed write is); then, when
  // asked, waits while the printer is busy or the job still in its queue.
  void finish(AfterPrinting after);

 private:
  std::string name_;
  bool finished_ = false;
  // The printer, with the job begun on it at the first bytes; the program's
  // printer is chosen before any job and stays for the run.
  PrinterDevice& device();
  PrinterDevice* device_ = nullptr;
};

}  // namespace rq
