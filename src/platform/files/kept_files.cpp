// The kept files' steps, the same on every system: the hand-off to a
// queue, the copy and the append written at once, and the folders they
// live in. The system calls are each system's (kept_file_calls.h).
#include "platform/files/kept_files.h"

#include <cerrno>

#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_flush.h"
#include "platform/files/folder_handle.h"
#include "platform/files/kept_file_calls.h"
#include "platform/files/pending_kept_files.h"
#include "platform/files/replacing_save.h"
#include "platform/files/save_calls.h"
#include "platform/files/write_all.h"

namespace rq {

namespace {

// Only a help against a crash; a failure here undoes nothing.
void FlushFolder(const std::string& folder) {
  if (CheckFileOperation(FileOperation::Flush, folder) == 0) (void)FlushFolderEntries(folder);
}

int WriteNewFileNow(const std::string& path, std::string_view bytes) {
  const std::string folder = FolderOf(path);
  const std::string temporary = TemporaryNameIn(folder);
  if (int e = CheckFileOperation(FileOperation::Open, temporary)) return e;
  UniqueFd fd, mark;
  // Marked where the system marks it, so another copy's sweep of stale
  // temporaries leaves it be. A new file takes no other file's bits.
  if (int e = CreateTemporaryFor(temporary, std::string(), fd, mark)) return e;
  int error = CheckFileOperation(FileOperation::Write, temporary);
  if (error == 0 && !WriteAll(fd.get(), bytes)) error = errno ? errno : EIO;
  if (error == 0) error = CheckFileOperation(FileOperation::Flush, temporary);
  if (error == 0) error = FlushToDisk(fd.get());
  if (int e = CheckFileOperation(FileOperation::Close, temporary); error == 0) error = e;
  if (int closed = fd.close(); error == 0) error = closed;
  if (error == 0) error = CheckFileOperation(FileOperation::Rename, path);
  if (error == 0) error = PlaceUnderNewName(temporary, path);
  // Gone already where the system moved it; left to the next sweep when
  // the seam keeps it.
  (void)RemoveFile(temporary);
  mark.reset();
  if (error == 0) FlushFolder(folder);
  return error;
}

int AppendLinesNow(const std::string& path, std::string_view header, std::string_view lines,
                   std::string_view tornMark) {
  UniqueFd fd;
  int64_t size = 0;
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  if (int e = OpenLog(path, fd, size)) return e;
  const bool created = size == 0;
  AppendStart start = StartOfAppend(size, header, tornMark, fd.get());
  if (start.error != 0) return start.error;
  std::string bytes = std::move(start.bytes);
  bytes += lines;
  int error = CheckFileOperation(FileOperation::Write, path);
  if (error == 0) error = WriteAt(fd.get(), size, bytes);
  if (error == 0) error = CheckFileOperation(FileOperation::Flush, path);
  if (error == 0) error = FlushToDisk(fd.get());
  if (error == 0) error = CheckFileOperation(FileOperation::Close, path);
  if (error != 0) {
    // Whatever part of the lines reached the file goes again; what was
    // there before stays.
    if (CutTo(fd.get(), size)) (void)FlushToDisk(fd.get());
    return error;
  }
  if (int closed = fd.close(); closed != 0) return closed;
  if (created) FlushFolder(FolderOf(path));
  return 0;
}

}  // namespace

// With a queue (the mass update's pool) the copy and the lines go into its
// batch, ahead of the file they record, and are flushed on its threads:
// the dialogue never waits for them, and a crash still finds them on disk
// before the file they record is replaced.
int WriteNewFile(const std::string& path, std::string_view bytes, SaveQueue* queue) {
  if (queue) {
    queue->add(std::make_unique<PendingNewFile>(path, bytes));
    return 0;
  }
  return WriteNewFileNow(path, bytes);
}

int AppendLines(const std::string& path, std::string_view header, std::string_view lines,
                std::string_view tornMark, SaveQueue* queue) {
  if (queue) {
    queue->add(std::make_unique<PendingLines>(path, header, lines, tornMark));
    return 0;
  }
  return AppendLinesNow(path, header, lines, tornMark);
}

int MakeFolders(const std::string& path) {
  if (path.empty()) return 0;
  const FileFacts there = FactsOf(path);
  if (there.error == 0) return there.folder ? 0 : ENOTDIR;
  std::string parent = DirName(path);
  if (!parent.empty() && parent != path)
    if (int e = MakeFolders(parent)) return e;
  if (int e = MakeFolder(path, 0755); e != 0 && e != EEXIST) return e;
  FlushFolder(FolderOf(path));
  return 0;
}

int RemoveFolderAndFiles(const std::string& path) {
  std::vector<std::string> names;
  if (int e = NamesIn(path, names)) return e;
  int error = 0;
  for (const std::string& n : names)
    if (int e = RemoveFile(path + "/" + n); e != 0 && error == 0) error = e;
  int e = CheckFileOperation(FileOperation::Unlink, path);
  if (e == 0) e = RemoveEmptyFolder(path);
  if (e != 0 && error == 0) error = e;
  return error;
}

std::vector<std::string> SubfolderNames(const std::string& dir) {
  std::vector<std::string> names, folders;
  (void)NamesIn(dir, names);  // a folder that cannot be listed has none
  for (const std::string& n : names)
    if (IsFolder(dir + "/" + n)) folders.push_back(n);
  return folders;
}

}  // namespace rq
