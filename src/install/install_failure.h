// A file or directory error while installing. It ends the run at once;
// nothing already copied is undone.
#pragma once
#include <stdexcept>
#include <string>

namespace rq {

struct InstallFailure : std::runtime_error {
  InstallFailure(const std::string& operation, const std::string& path, const std::string& reason)
      : std::runtime_error("Install failed: " + operation + " " + path + ": " + reason) {}
};

// Throws InstallFailure with the reason for errno value err.
[[noreturn]] void InstallFailed(const std::string& operation, const std::string& path, int err);

}  // namespace rq
