#include "platform/kept_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/flush_pool.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace rq {

namespace {

std::string FolderOf(const std::string& path) {
  std::string dir = DirName(path);
  return dir.empty() ? "." : dir;
}

void FlushFolder(const std::string& folder) {
  UniqueFd dfd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.valid()) ::fsync(dfd.get());
}

}  // namespace

namespace {
int WriteNewFileNow(const std::string& path, std::string_view bytes);
int AppendLinesNow(const std::string& path, std::string_view header, std::string_view lines);
}  // namespace

// With a flushing pool standing (the mass update) the copy and the lines go
// into its batch, ahead of the file they record, and are flushed on its
// threads: the dialogue never waits for them, and a crash still finds them
// on disk before the file they record is replaced.
int WriteNewFile(const std::string& path, std::string_view bytes) {
  if (FlushPool* pool = ActiveFlushPool()) {
    pool->add(
        [path, copy = std::string(bytes)] {
          // The first writer wins; the one who comes second has its copy.
          int e = WriteNewFileNow(path, copy);
          return e == EEXIST ? 0 : e;
        },
        FolderOf(path));
    return 0;
  }
  return WriteNewFileNow(path, bytes);
}

int AppendLines(const std::string& path, std::string_view header, std::string_view lines) {
  if (FlushPool* pool = ActiveFlushPool()) {
    pool->add([path, head = std::string(header),
               added = std::string(lines)] { return AppendLinesNow(path, head, added); },
              FolderOf(path));
    return 0;
  }
  return AppendLinesNow(path, header, lines);
}

namespace {

int WriteNewFileNow(const std::string& path, std::string_view bytes) {
  const std::string folder = FolderOf(path);
  // One generator per thread: the mass update and the import write from several.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  // Named as every temporary file is, so a crash leaves one that the
  // start-up sweep knows.
  const std::string temporary = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "-" +
                                std::to_string(rng() % 1000000000ULL);
  UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) return errno;
  int error = 0;
  if (!WriteAll(fd.get(), bytes)) error = errno ? errno : EIO;
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno ? errno : EIO;
  if (int closed = fd.close(); error == 0) error = closed;
  // A link, unlike a rename, never replaces a file already there.
  if (error == 0 && ::link(temporary.c_str(), path.c_str()) != 0) error = errno;
  ::unlink(temporary.c_str());
  if (error == 0) FlushFolder(folder);
  return error;
}

// The length of the file without a last line that has no line end.
off_t WholeLinesLength(int fd, off_t size) {
  char buf[4096];
  off_t end = size;
  while (end > 0) {
    off_t start = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
    ssize_t n = ::pread(fd, buf, static_cast<size_t>(end - start), start);
    if (n <= 0) return size;  // unreadable: leave it as it is
    for (ssize_t i = n; i > 0; --i)
      if (buf[i - 1] == '\n') return start + i;
    end = start;
  }
  return 0;
}

int AppendLinesNow(const std::string& path, std::string_view header, std::string_view lines) {
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!fd.valid()) return errno;
  // Held while the lines go on; dropped when the descriptor closes.
  if (::flock(fd.get(), LOCK_EX) != 0) return errno;
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return errno;
  const bool created = st.st_size == 0;
  off_t size = WholeLinesLength(fd.get(), st.st_size);
  std::string bytes;
  if (size == 0) bytes = header;
  bytes += lines;
  int error = 0;
  if (size != st.st_size && ::ftruncate(fd.get(), size) != 0) error = errno;
  if (error == 0 && ::lseek(fd.get(), size, SEEK_SET) < 0) error = errno;
  if (error == 0 && !WriteAll(fd.get(), bytes)) error = errno ? errno : EIO;
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno ? errno : EIO;
  if (error != 0) {
    // Whatever part of the lines reached the file goes again.
    if (::ftruncate(fd.get(), size) == 0) ::fsync(fd.get());
    return error;
  }
  if (created) FlushFolder(FolderOf(path));
  return 0;
}

}  // namespace

int MakeFolders(const std::string& path) {
  if (path.empty()) return 0;
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  std::string parent = DirName(path);
  if (!parent.empty() && parent != path)
    if (int e = MakeFolders(parent)) return e;
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return errno;
  FlushFolder(FolderOf(path));
  return 0;
}

int RemoveFolderAndFiles(const std::string& path) {
  DIR* d = ::opendir(path.c_str());
  if (!d) return errno;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  int error = 0;
  for (const std::string& n : names)
    if (::unlink((path + "/" + n).c_str()) != 0 && error == 0) error = errno;
  if (::rmdir(path.c_str()) != 0 && error == 0) error = errno;
  return error;
}

std::vector<std::string> SubfolderNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st{};
    if (::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.push_back(name);
  }
  ::closedir(d);
  return names;
}

}  // namespace rq
