#include "platform/files/intent_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace rq {
namespace {

// A run that looks for notes left by a stopped run takes any note nobody
// holds, and removes one it cannot read. A note being made is not held
// yet in the instant between its making and its lock: one taken then was
// found empty and removed, and its maker, refused its lock, made no class
// ("its note not written"), while a second run had skipped the class as
// in use. Here one thread makes and removes a note again and again while
// another takes what it can, as such a run does: every note must be made,
// and none taken once its maker has written it (an empty one taken in the
// instant before its lock is made again).
//
// Linux only: Windows keeps a removed file's name while another holds it
// open, so a name cannot be made again at once, as this test does a
// thousand times (a class's note is made again only when the class is).
#ifndef _WIN32
TEST(IntentFileTest, ANoteBeingMadeIsNeverTakenFromItsMaker) {
  const std::string dir = test::MakeTempDir();
  const std::string path = dir + "/NEW1.GR3";
  std::atomic<bool> done{false};
  std::atomic<int> takenWritten{0};
  std::thread taker([&] {
    while (!done) {
      std::string bytes;
      UniqueFd held;
      if (TakeLeftIntentFile(path, bytes, held)) {
        if (!bytes.empty()) ++takenWritten;
        RemoveIntentFile(path);
      }
    }
  });
  int failed = 0, lastError = 0;
  for (int i = 0; i < 1000; ++i) {
    IntentFile note;
    if (int e = note.write(path, "the class's bytes")) {
      ++failed;
      lastError = e;
      continue;
    }
    note.remove();
  }
  done = true;
  taker.join();
  test::RemoveTree(dir);
  EXPECT_EQ(failed, 0) << "last error " << lastError;
  EXPECT_EQ(takenWritten, 0);
}
#endif

}  // namespace
}  // namespace rq
