// Where the print file is opened, and how the file held open is known
// again at its path, on POSIX systems.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "print/file_printer.h"

namespace rq {

// Opens the print file for appending and remembers which file it is.
// Returns 0 or the errno of the open.
int FilePrinter::openTarget(bool create) {
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0);
  fd_.reset(::open(path_.c_str(), flags, 0644));
  if (!fd_.valid()) return errno;
  opened_ = StampOfOpenFile(fd_.get());
  return 0;
}

// The print file is not named under the printer's messages here: they
// stay as they always were.
std::string FilePrinter::shownName() const { return ""; }

// True when the file held open is still the one at the path (it was not
// moved, removed or replaced since it was opened).
bool FilePrinter::stillAtPath() const {
  return fd_.valid() && SameFile(StampOfPath(path_), opened_);
}

}  // namespace rq
