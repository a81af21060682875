// Files that are only ever added to: a copy written once and never replaced
// (a backup), and a log that grows by whole lines (the journal). Both are
// on disk when the call returns, or not there at all.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/save_queue.h"

namespace rq {

// Writes bytes to a new file at path, crash-safe: a temporary file beside
// it, flushed, then linked in under its name and the folder flushed. A file
// already at path is left as it is (EEXIST): the first writer wins. Returns
// 0 or an errno value; no temporary file is left either way. With a queue
// (the mass update's pool) the copy goes into its batch, ahead of the file
// it keeps, and is written and flushed on its threads: 0 then says only
// that it is on its way, and a failure comes back through the queue.
[[nodiscard]] int WriteNewFile(const std::string& path, std::string_view bytes,
                               SaveQueue* queue = nullptr);

// Appends whole lines to path under an exclusive lock on the file, so two
// writers never mix within a line, and flushes them to disk. A new or empty
// file gets header first. Nothing there is ever cut: a last line left
// without its end (by a writer that died mid-write) is ended and followed
// by tornMark, and CR alone counts as a line end. A path that is a link, a
// second name of a file, a folder or anything but an ordinary file, or a
// file whose first line is not the header or whose last bytes are not
// UTF-8 text, is not written to (ELOOP, EMLINK, EISDIR, EINVAL, EILSEQ).
// Returns 0 or an errno value; a failed append leaves the file as it was.
// queue as for WriteNewFile.
[[nodiscard]] int AppendLines(const std::string& path, std::string_view header, std::string_view lines,
                              std::string_view tornMark = {}, SaveQueue* queue = nullptr);

// Makes the folder and any missing folders above it. 0 or an errno value.
[[nodiscard]] int MakeFolders(const std::string& path);

// Removes a folder and the files in it (a backup folder holds no
// subfolders). 0 or the first errno value.
[[nodiscard]] int RemoveFolderAndFiles(const std::string& path);

// Names of the subfolders of dir (hidden ones too), in no set order.
std::vector<std::string> SubfolderNames(const std::string& dir);

}  // namespace rq
