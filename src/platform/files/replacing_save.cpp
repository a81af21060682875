// The replacing save's steps, the same on both systems: the whole-file
// write, and the replacing of a file by the name its folder's listing gave,
// which needs no search in any case.
#include "platform/files/replacing_save.h"

#include <random>

#include "platform/files/file_names.h"
#include "platform/files/pending_replacing_save.h"
#include "platform/files/replacing_save_file.h"
#include "platform/files/save_calls.h"

namespace rq {

std::string TemporaryNameIn(const std::string& folder) {
  // One generator per thread: the mass update and the import write from several.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  return folder + "/" + kTempPrefix + std::to_string(ThisProcessId()) + "-" +
         std::to_string(rng() % 1000000000ULL);
}

int WriteWholeFile(const std::string& path, const std::string& bytes, const FileStamp* unchanged,
                   SaveQueue* queue) {
  // Handed a queue, the bytes are written here and the flush and rename
  // left to it; the file is in place once it is on disk, and a failure
  // comes back through the queue.
  if (queue) {
    auto file = std::make_unique<ReplacingFile>(path);
    if (!file->write(bytes)) return file->error();
    queue->add(PendingReplace(std::move(file), unchanged));
    return 0;
  }
  ReplacingFile file(path);
  (void)file.write(bytes);  // a failed write fails the commit with its error
  return file.commit(unchanged);
}

int ReplaceListedFile(const std::string& path, const std::string& bytes, const FileStamp* unchanged,
                      SaveQueue* queue) {
  const std::string there = UsualSpellingOf(path);
  if (there.empty()) return WriteWholeFile(NewFileName(path), bytes, unchanged, queue);
  return ReplaceFile(there, bytes, unchanged, queue);
}

}  // namespace rq
