// What each system gives the kept files (kept_files.cpp): the copy and the
// lines as the flushing pool takes them, and the same written at once.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/save_queue.h"

namespace rq {

std::unique_ptr<PendingFile> PendingNewFileOf(const std::string& path, std::string_view bytes);
std::unique_ptr<PendingFile> PendingLinesOf(const std::string& path, std::string_view header,
                                            std::string_view lines, std::string_view tornMark);

// WriteNewFile and AppendLines (kept_files.h) without a queue.
int WriteNewFileNow(const std::string& path, std::string_view bytes);
int AppendLinesNow(const std::string& path, std::string_view header, std::string_view lines,
                   std::string_view tornMark);

}  // namespace rq
