/*
 * Cuts the queue's reasons at the commas and tests them in a fixed order, so the first match
 * decides when several hold.
 */
#include "print/cups_state.h"

#include <vector>

namespace rq {

namespace {

std::vector<std::string> Split(const std::string& reasons) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= reasons.size()) {
    size_t comma = reasons.find(',', start);
    if (comma == std::string::npos) comma = reasons.size();
    // Empty pieces are dropped: "a,,b" gives two reasons and an empty text none.
    if (comma > start) out.push_back(reasons.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A reason is a keyword with an optional severity: "media-empty",
// "media-empty-error", "media-empty-warning", "offline-report".
bool IsReason(const std::string& r, const std::string& keyword) {
  // The hyphen keeps out longer words that merely begin alike: "paused-report" is a pause,
  // "pausedjob" is not.
  return r == keyword || r.rfind(keyword + "-", 0) == 0;
}

}  // namespace

PrinterState CupsQueueState(const std::string& state, const std::string& accepting,
                            const std::string& reasons) {
  std::vector<std::string> rs = Split(reasons);
  auto any = [&](auto test) {
    for (const std::string& r : rs)
      if (test(r)) return true;
    return false;
  };
  // Paper is asked about before the stopped state: "5" with "media-empty-error" is OutOfPaper,
  // neither OffLine nor PrinterError.
  if (any([](const std::string& r) { return IsReason(r, "media-empty") || IsReason(r, "media-needed"); }))
    return PrinterState::OutOfPaper;
  if (state == "5" || accepting == "false" ||
      any([](const std::string& r) { return IsReason(r, "offline") || IsReason(r, "paused"); }))
    return PrinterState::OffLine;
  if (any([](const std::string& r) { return EndsWith(r, "-error"); })) return PrinterState::PrinterError;
  if (state == "4") return PrinterState::Busy;
  // Attributes left empty, or with values not tested above, also end here.
  return PrinterState::Ready;
}

}  // namespace rq
