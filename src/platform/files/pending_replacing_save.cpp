/*
 * Adapts a ReplacingFile to the PendingFile steps: write, flush and place each forward to one call
 * of the file, which the wrapper owns from PendingReplace on.
 */
#include "platform/files/pending_replacing_save.h"

#include <optional>

namespace rq {

namespace {

class Replace : public PendingFile {
 public:
  Replace(std::unique_ptr<ReplacingFile> file, const FileStamp* unchanged)
      : file_(std::move(file)), folder_(file_->folder()) {
    // Copied, so the caller's stamp need not outlive this call.
    if (unchanged) unchanged_ = *unchanged;
  }
  int write() override { return file_->startFlush(); }
  int flush() override { return file_->flushToDisk(); }
  int place() override { return file_->putInPlace(unchanged_ ? &*unchanged_ : nullptr); }
  const std::string& folder() const override { return folder_; }

 private:
  // Declared before folder_, whose initializer reads the folder through file_ after the parameter
  // has been moved from.
  std::unique_ptr<ReplacingFile> file_;
  std::string folder_;
  std::optional<FileStamp> unchanged_;
};

}  // namespace

std::unique_ptr<PendingFile> PendingReplace(std::unique_ptr<ReplacingFile> file,
                                            const FileStamp* unchanged) {
  return std::make_unique<Replace>(std::move(file), unchanged);
}

}  // namespace rq
