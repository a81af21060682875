// A file descriptor with one owner, closed when its owner goes.
#pragma once

namespace rq {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes the descriptor held (ignoring the result) and holds fd instead.
  void reset(int fd = -1);
  // Closes now and returns 0 or close's errno: some file systems report a
  // failed write only there.
  [[nodiscard]] int close();

 private:
  int fd_ = -1;
};

}  // namespace rq
