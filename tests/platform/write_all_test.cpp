/*
 * Sends bytes through real pipes and descriptors to check the result and errno of WriteAll, and
 * which UniqueFd closes a descriptor. Pipe hands both ends of a new pipe to its UniqueFd members.
 * IsOpen asks the system about the bare number, which tells a closed descriptor from one that an
 * owner merely gave up.
 */
#include "platform/files/write_all.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cerrno>
#include <string>
#include <thread>

#include "platform/files/unique_fd.h"

namespace rq {
namespace {

struct Pipe {
  UniqueFd read, write;
  explicit Pipe([[maybe_unused]] int flags = 0) {
    int fds[2];
#ifdef _WIN32
    EXPECT_EQ(::_pipe(fds, 65536, _O_BINARY | _O_NOINHERIT), 0);
#else
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC | flags), 0);
#endif
    read.reset(fds[0]);
    write.reset(fds[1]);
  }
};

#ifdef _WIN32
bool IsOpen(int fd) { return ::_get_osfhandle(fd) != -1; }
#else
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }
#endif

TEST(WriteAll, MoreThanAPipeHoldsArrivesWholeAndInOrder) {
  std::string bytes(1 << 20, '\0');
  // The i / 251 term shifts the pattern, so bytes 256 apart differ: byte 0 is 0, byte 256 is 1793
  // % 256 = 1. A lost or repeated block of 256 would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  Pipe p;
  std::string got;
  std::thread reader([&] {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(p.read.get(), buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  });
  bool ok = WriteAll(p.write.get(), bytes);
  // Closing the only write end makes read return 0 and so ends the reader's loop; joining first
  // would wait for ever.
  EXPECT_EQ(p.write.close(), 0);
  reader.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(got == bytes);
}

TEST(WriteAll, FailuresSayWhy) {
#ifndef _WIN32  // /dev/full and non-blocking pipes
  UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(full.valid());
  errno = 0;
  EXPECT_FALSE(WriteAll(full.get(), "abc"));
  EXPECT_EQ(errno, ENOSPC);

  // A non-blocking reader that never reads: the pipe fills and the wait for
  // room runs out.
  Pipe stalled(O_NONBLOCK);
  errno = 0;
  EXPECT_FALSE(WriteAll(stalled.write.get(), std::string(1 << 20, 'x'), 0));
  EXPECT_EQ(errno, ETIMEDOUT);
#endif

  errno = 0;
  EXPECT_FALSE(WriteAll(-1, "abc"));
  EXPECT_EQ(errno, EBADF);
}

TEST(UniqueFd, OneOwnerClosesOnce) {
  Pipe p;
  int r = p.read.get();
  UniqueFd moved = std::move(p.read);
  EXPECT_FALSE(p.read.valid());
  EXPECT_TRUE(IsOpen(r));
  int raw = moved.release();
  moved.reset();
  EXPECT_TRUE(IsOpen(raw));  // released: the new owner closes it
  // Owned again, so the move into the block below closes it at the block's end.
  moved.reset(raw);
  { UniqueFd gone = std::move(moved); }
  EXPECT_FALSE(IsOpen(raw));
  EXPECT_EQ(p.write.close(), 0);
  EXPECT_FALSE(p.write.valid());
}

}  // namespace
}  // namespace rq
