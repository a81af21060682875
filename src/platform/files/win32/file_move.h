// Putting a file under a name that already holds one. Windows refuses to
// replace a file while any handle to it is open, whatever that handle
// shares: another copy reading the class for a report, a virus scanner
// or the search indexer looking at the new file. Those let go within
// moments, so the replace is tried again for about a second before the
// refusal is given back.
#pragma once
#include <string>

namespace rq {

// MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
// tried again while the refusal is one a handle held open gives. 0 or
// the errno value of the last refusal.
[[nodiscard]] int MoveFileOver(const std::wstring& from, const std::wstring& to);

}  // namespace rq
