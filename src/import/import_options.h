// The command line of rq_import.
#pragma once
#include <string>
#include <vector>

namespace rq {

struct ImportOptions {
  std::string dataFolder = ".";
  std::string file;          // the CSV file read
  bool apply = false;        // write; otherwise only say what would change
  bool attendance = false;   // day codes rather than a roster
  std::string calendar;      // master calendar of classes to be created
  bool help = false;
};

// args are the words after the program name. Returns false with a one-line
// reason for a command line it cannot take.
[[nodiscard]] bool ParseImportArguments(const std::vector<std::string>& args, ImportOptions& options,
                                        std::string& error);

// What --help prints.
extern const char* const kImportUsage;

}  // namespace rq
