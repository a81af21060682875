#include "platform/folder_flush.h"

namespace rq {

// Every rename is made with MOVEFILE_WRITE_THROUGH.
void FlushFolderEntries(const std::string&) {}

}  // namespace rq
