// The one point every change to a file on disk passes first: the open that
// creates a file, each write, flush and close of one being written, each
// rename and unlink. A test sets a seam to make one of them fail, or to
// stop the process right there and see what a crash at that point leaves.
#pragma once
#include <functional>
#include <string>

namespace rq {

enum class FileOperation { Open, Write, Flush, Close, Rename, Unlink };

// Returns 0 to let the operation go on, or the errno value it fails with.
// Writers on other threads (the flushing pool's, the import's) call it too,
// at once: a seam keeps its own counts safe. It is set only while no file
// is being written.
using FileOperationSeam = std::function<int(FileOperation, const std::string& path)>;

// An empty seam lets every operation go on.
void SetFileOperationSeam(FileOperationSeam seam);

// Called just before the operation on path; 0 or the errno to fail with.
[[nodiscard]] int CheckFileOperation(FileOperation op, const std::string& path);

}  // namespace rq
