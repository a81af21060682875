/*
 * Finds, lists, reads and replaces files by names whose ASCII letters match in either case.
 * Lookups try the given spelling first and search the folder only after a miss. Saves settle the
 * target's name, then hand it to the current writer, a shared pointer that falls back to a
 * built-in writer while null. Failed saves come back as errno values, while a read that fails
 * after opening raises a run-time error.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>

#include "platform/run_time_error.h"

namespace rq {

namespace {

// Only A to Z change, whatever the locale; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Readable and writable by its mode bits: a program run as root could open
// a read-only file for writing all the same.
bool passesExistenceTest(const struct stat& st) {
  // One read bit and one write bit of any class are enough: 0640 passes, 0444 does not.
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
}


// Wildcard match of one part (name or extension), case-insensitive.
bool partMatches(const std::string& pat, size_t pi, const std::string& s, size_t si) {
  while (pi < pat.size()) {
    char p = pat[pi];
    if (p == '*') {
      // Tries every length for the star, including none and all the rest. For "*1" against "gr1",
      // k = 0 and 1 fail on g and r, and k = 2 matches.
      for (size_t k = si; k <= s.size(); ++k)
        if (partMatches(pat, pi + 1, s, k)) return true;
      return false;
    }
    if (si >= s.size()) return false;
    if (p != '?' && lower(p) != lower(s[si])) return false;
    ++pi;
    ++si;
  }
  // The pattern is used up, so the text must be too: "gr" does not match "gr1".
  return si == s.size();
}

void splitName(const std::string& n, std::string& name, std::string& ext) {
  // The last period divides: "A.B.GR1" gives "A.B" and "GR1". "A." and "A" both give an empty
  // extension.
  size_t dot = n.rfind('.');
  if (dot == std::string::npos) {
    name = n;
    ext.clear();
  } else {
    name = n.substr(0, dot);
    ext = n.substr(dot + 1);
  }
}

std::unique_ptr<FileWriter>& writerSlot() {
  static std::unique_ptr<FileWriter> real = std::make_unique<FileWriter>();
  return real;
}
// Not owned: a writer set here must outlive its use.
FileWriter* currentWriter = nullptr;

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // One write may take only part of the bytes, so the loop goes on from where it stopped. On
    // false, errno holds the reason.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A write that takes nothing sets no errno; giving it one ends the loop with a reason.
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string toUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c -= 32;
  return s;
}

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dirName(const std::string& path) {
  // "a/b" gives "a", "/b" gives "/" and "b" gives "". Callers treat "/" apart when joining, to
  // avoid a double slash.
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool maskMatches(const std::string& mask, const std::string& fileName) {
  std::string mn, me, fn, fe;
  splitName(mask, mn, me);
  splitName(fileName, fn, fe);
  // A mask without a period ("*") matches any extension.
  if (mask.find('.') == std::string::npos) return partMatches(mn, 0, fn, 0);
  // With a period in the mask both parts must match, so "*." takes only names with an empty
  // extension.
  return partMatches(mn, 0, fn, 0) && partMatches(me, 0, fe, 0);
}

std::vector<std::string> findFiles(const std::string& mask, const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    // Besides hidden files this drops "." and "..", and the temporary files, whose prefix starts
    // with a period.
    if (name.empty() || name[0] == '.') continue;
    if (!maskMatches(mask, name)) continue;
    if (e->d_type == DT_DIR) continue;
    if (e->d_type != DT_REG) {
      // The directory did not say (or it is a link): ask the file itself.
      struct stat st{};
      std::string full = (dir.empty() || dir == ".") ? name : dir + "/" + name;
      // stat follows links, so a link to an ordinary file is listed and a dangling one is not.
      if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    }
    out.push_back(name);
  }
  ::closedir(d);
  return out;
}

std::string resolveName(const std::string& path) {
  struct stat st{};
  // An exact spelling wins over other spellings in the folder. Without one, the first match in
  // directory order is taken.
  if (::lstat(path.c_str(), &st) == 0) return path;
  std::string dir = dirName(path);
  std::string base = baseName(path);
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return path;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.size() == base.size() && toUpper(name) == toUpper(base)) {
      found = name;
      break;
    }
  }
  ::closedir(d);
  if (found.empty()) return path;
  if (dir.empty()) return found;
  return (dir == "/" ? "/" : dir + "/") + found;
}

std::string newFileName(const std::string& path) {
  std::string dir = dirName(path);
  std::string base = toUpper(baseName(path));
  if (dir.empty()) return base;
  return (dir == "/" ? "/" : dir + "/") + base;
}

bool fileExists(const std::string& name) {
  if (name.empty()) return false;
  struct stat st{};
  // The name as given first: only a miss needs the case-insensitive search.
  if (::stat(name.c_str(), &st) != 0 && ::stat(resolveName(name).c_str(), &st) != 0) return false;
  return passesExistenceTest(st);
}

namespace {

// Reads what is left of fd into out, straight into its buffer.
void readAll(int fd, const std::string& path, std::string& out, size_t expected = 0) {
  out.clear();
  size_t used = 0;
  // Room for the whole file and one byte more, so the end shows at once.
  out.resize(expected ? expected + 1 : 32768);
  for (;;) {
    // A full buffer must grow before the next read: a read of zero bytes returns 0 and would pass
    // for the end of the file. With no expected size it goes from 32768 to 65536 and so on.
    if (used == out.size()) out.resize(out.size() * 2);
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept before close, which may change errno.
      int e = errno;
      ::close(fd);
      runTimeError(dos_error::ReadError, "reading " + path + ": " + std::strerror(e));
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
}

int openForReading(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Only a missing name starts the search; other errors, such as a refused permission, stand.
  if (fd < 0 && errno == ENOENT) fd = ::open(resolveName(path).c_str(), O_RDONLY | O_CLOEXEC);
  return fd;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& out) {
  int fd = openForReading(path);
  if (fd < 0) return false;
  readAll(fd, path, out);
  ::close(fd);
  return true;
}

bool readExistingFile(const std::string& name, std::string& out) {
  if (name.empty()) return false;
  int fd = openForReading(name);
  if (fd < 0) {
    // A file that exists but cannot be opened (no read permission) fails
    // the existence test like a missing one.
    return false;
  }
  struct stat st{};
  // Tests the open descriptor, so the file tested is the one read even if the name is replaced
  // meanwhile.
  if (::fstat(fd, &st) != 0 || !passesExistenceTest(st)) {
    ::close(fd);
    return false;
  }
  readAll(fd, name, out, static_cast<size_t>(st.st_size));
  ::close(fd);
  return true;
}

int FileWriter::replaceFile(const std::string& path, const std::string& bytes) {
  std::string dir = dirName(path);
  std::string folder = dir.empty() ? "." : dir;
  static std::mt19937_64 rng{std::random_device{}()};
  // The temporary file lies in the target's folder because a rename cannot cross file systems.
  std::string tmp = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "-" +
                    std::to_string(rng() % 1000000000ULL);
  // O_EXCL makes a name already in use an error instead of writing into that file.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  // A replaced file keeps its permission bits.
  struct stat old{};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  // The bytes must be on disk before the rename; otherwise a crash could leave the target's name
  // on an incomplete file.
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    // Never 0 here, since the caller would take that for success.
    return e ? e : EIO;
  }
  // Some file systems report a failed write only at close, so this too must succeed before the old
  // file is replaced.
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return e;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return e;
  }
  // Flushing the folder makes the rename itself last through a crash. The new file is already in
  // place, so a failure here does not change the result.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return 0;
}

FileWriter& fileWriter() { return currentWriter ? *currentWriter : *writerSlot(); }
void setFileWriter(FileWriter* writer) { currentWriter = writer; }

int replaceFile(const std::string& path, const std::string& bytes) {
  // With "Ab.cal" on disk, saving "AB.CAL" writes "Ab.cal"; with no such file, "ab.cal" is created
  // as "AB.CAL".
  std::string target = resolveName(path);
  struct stat st{};
  if (::lstat(target.c_str(), &st) != 0) {
    target = newFileName(path);
  } else if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    // A read-only file is not written over: the rename would replace it
    // where opening it for writing would have been refused.
    return EACCES;
  }
  return fileWriter().replaceFile(target, bytes);
}

void removeStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  // Names are gathered first and removed after the folder is closed, so the listing is not changed
  // while it is read.
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.rfind(kTempPrefix, 0) == 0) stale.push_back(name);
  }
  ::closedir(d);
  for (const auto& n : stale) ::unlink(((dir.empty() ? "." : dir) + "/" + n).c_str());
}

uint64_t freeSpace(const std::string& path) {
  struct statvfs vs{};
  if (::statvfs(path.c_str(), &vs) != 0) return 0;
  // Counts the blocks open to ordinary users, in units of f_frsize. Widening first keeps the
  // product in 64 bits: 2000000 blocks of 4096 bytes are 8192000000, too many for 32.
  return static_cast<uint64_t>(vs.f_bavail) * vs.f_frsize;
}

}  // namespace rq
