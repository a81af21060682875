// A copy of the program caught in the middle of a save, for the test of
// the cleanup at Quit across PID namespaces.
//   temporary_writer write FILE  writes FILE's new bytes to its temporary
//                                file, prints "ready", and puts it in place
//                                when standard input closes
//   temporary_writer quit DIR    the cleanup another copy does at Quit
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files/replacing_save.h"
#include "platform/files/replacing_save_file.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string what = argv[1];
  if (what == "quit") {
    rq::RemoveStaleTemporaries(argv[2]);
    return 0;
  }
  if (what != "write") return 2;
  rq::ReplacingFile file(argv[2]);
  if (!file.write("the new bytes")) return 1;
  std::printf("ready %d\n", static_cast<int>(::getpid()));
  std::fflush(stdout);
  char c;
  while (::read(0, &c, 1) > 0) {
  }
  return file.commit() == 0 ? 0 : 1;
}
