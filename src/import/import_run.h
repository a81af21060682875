// One run of rq_import: reads the CSV file, plans every class it names and
// either says what it would do (the preview) or does it (--apply).
#pragma once
#include <ostream>

#include "import/import_options.h"

namespace rq {

// Exit status: 0 nothing refused; 1 stopped (the reason on err, nothing
// written); 2 some lines refused or classes skipped, the rest done.
constexpr int kImportDone = 0;
constexpr int kImportFailed = 1;
constexpr int kImportRefused = 2;

struct ImportIo {
  std::ostream& out;  // the plan, class by class, and the totals
  std::ostream& err;  // why the run stopped
};

[[nodiscard]] int RunImport(const ImportOptions& options, ImportIo& io);

}  // namespace rq
