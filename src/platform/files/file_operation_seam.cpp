/*
 * Keeps one seam for the whole process and asks it before a file operation.
 */
#include "platform/files/file_operation_seam.h"

#include <utility>

namespace rq {

namespace {

FileOperationSeam& Seam() {
  static FileOperationSeam seam;
  return seam;
}

}  // namespace

void SetFileOperationSeam(FileOperationSeam seam) { Seam() = std::move(seam); }

int CheckFileOperation(FileOperation op, const std::string& path) {
  const FileOperationSeam& seam = Seam();
  // Calling an empty std::function would throw std::bad_function_call.
  return seam ? seam(op, path) : 0;
}

}  // namespace rq
