/*
 * Turns the arguments into one action, which is printing the help, listing copies of a file,
 * listing the backups or restoring, and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/program/console_text.h"
#include "records/restore.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rq::RestoreOptions options;
  std::string error;
  if (!rq::ParseRestoreArguments(args, options, error)) {
    rq::StderrText() << "rq_restore: " << error << "\n" << "Try rq_restore --help.\n";
    rq::HoldClosingMessage();
    return rq::kRestoreFailed;
  }
  int code = rq::kRestoreDone;
  // The order decides: help wins over list, and a list with two files named shows the copies of
  // the first only.
  if (options.help)
    rq::StdoutText() << rq::kRestoreUsage;
  else if (options.list && !options.files.empty())
    code = rq::ListCopies(options.dataFolder, options.files.front(), rq::StdoutText(), rq::StderrText());
  else if (options.list)
    code = rq::ListBackups(options.dataFolder, rq::StdoutText(), rq::StderrText());
  else
    code = rq::RestoreFiles(options, rq::StdoutText(), rq::StderrText());
  rq::StdoutText().flush();
  rq::HoldClosingMessage();
  return code;
}
