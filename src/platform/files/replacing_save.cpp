// Replacing a file by the name its folder's listing gave: the one function
// of both systems that needs no search in any case.
#include "platform/files/file_names.h"
#include "platform/files/replacing_save.h"

namespace rq {

int ReplaceListedFile(const std::string& path, const std::string& bytes, const FileStamp* unchanged) {
  const std::string there = UsualSpellingOf(path);
  if (there.empty()) return WriteWholeFile(NewFileName(path), bytes, unchanged);
  return ReplaceFile(there, bytes, unchanged);
}

}  // namespace rq
