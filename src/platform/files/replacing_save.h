// Crash-safe replacement of data files: every write goes to a temporary
// file beside the target, is flushed and renamed over it when complete.
#pragma once
#include <cerrno>
#include <string>

#include "platform/files/file_stamp.h"
#include "platform/files/save_queue.h"

namespace rq {

// The errno value of a save refused because the file on disk is no longer
// the one the caller read (someone replaced it meanwhile).
#ifdef ESTALE
constexpr int kChangedOnDisk = ESTALE;
#else
constexpr int kChangedOnDisk = 116;  // Windows' C runtime has no ESTALE: Linux's number
#endif

// Writes bytes to a temporary file in the target's folder, flushes it,
// renames it over the target (taken exactly as given) and flushes the
// folder. Returns 0 on success or an errno value; on failure the old file
// is untouched and no temporary file is left. With unchanged, the target
// must still be that file just before the rename, else kChangedOnDisk.
// With a queue, the bytes are written here and the flush and rename left
// to the queue: 0 then says only that the bytes are written, and a later
// failure comes back through the queue.
[[nodiscard]] int WriteWholeFile(const std::string& path, const std::string& bytes,
                                 const FileStamp* unchanged = nullptr, SaveQueue* queue = nullptr);

// Atomic replacement under ResolveName/NewFileName: an existing file keeps
// its name as found on disk, a new one is upper case. A read-only file is
// left alone (EACCES), as opening it for writing would be. A name that is a
// link saves into the file it names (the temporary file beside that file),
// and the link stays. unchanged and queue as for WriteWholeFile.
[[nodiscard]] int ReplaceFile(const std::string& path, const std::string& bytes,
                              const FileStamp* unchanged = nullptr, SaveQueue* queue = nullptr);

// ReplaceFile for a name the caller's own listing of its folder gave, or
// lacks: the name as it lies (or its upper- or lower-case spelling) is
// replaced, and a name that is not there is created in upper case, with no
// search of the folder; so a district's new files cost the same each.
[[nodiscard]] int ReplaceListedFile(const std::string& path, const std::string& bytes,
                                    const FileStamp* unchanged = nullptr, SaveQueue* queue = nullptr);

// The temporary-file prefix; files starting with it are never data files.
constexpr const char* kTempPrefix = ".rq-tmp-";
// A new temporary file's name in folder: the prefix, this process's id
// (so the start-up sweep can tell whose it is) and a random number.
std::string TemporaryNameIn(const std::string& folder);
// Removes the temporary files in dir that nobody is writing (left by a
// crash or a kill): each carries its writer's lock while it is written,
// so one whose lock can be taken is stale, whatever machine or process
// made it.
void RemoveStaleTemporaries(const std::string& dir = ".");

}  // namespace rq
