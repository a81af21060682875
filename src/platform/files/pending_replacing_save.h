// A replaced file's flush and rename handed to the flushing pool.
#pragma once
#include <memory>

#include "platform/files/file_stamp.h"
#include "platform/files/save_queue.h"
#include "platform/files/replacing_save_file.h"

namespace rq {

// file holds every byte already; with unchanged, the target must still be
// that file just before the rename.
std::unique_ptr<PendingFile> PendingReplace(std::unique_ptr<ReplacingFile> file,
                                            const FileStamp* unchanged);

}  // namespace rq
