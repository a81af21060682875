#include "platform/files/folder_flush.h"

namespace rq {

// Every rename is made with MOVEFILE_WRITE_THROUGH.
int FlushFolderEntries(const std::string&) { return 0; }

}  // namespace rq
