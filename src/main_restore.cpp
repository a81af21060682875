/*
 * Parses the command line and carries out one action, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "records/restore.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rq::RestoreOptions options;
  std::string error;
  if (!rq::ParseRestoreArguments(args, options, error)) {
    std::cerr << "rq_restore: " << error << "\n" << "Try rq_restore --help.\n";
    return rq::kRestoreFailed;
  }
  if (options.help) {
    std::cout << rq::kRestoreUsage;
    return rq::kRestoreDone;
  }
  // Listing returns here, so a run with both list and restore settings changes no files through
  // RestoreFiles.
  if (options.list) return rq::ListBackups(options.dataFolder, std::cout, std::cerr);
  return rq::RestoreFiles(options, std::cout, std::cerr);
}
