#include "print/cups_state.h"

#include <vector>

namespace rq {

namespace {

std::vector<std::string> split(const std::string& reasons) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= reasons.size()) {
    size_t comma = reasons.find(',', start);
    if (comma == std::string::npos) comma = reasons.size();
    if (comma > start) out.push_back(reasons.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A reason is a keyword with an optional severity: "media-empty",
// "media-empty-error", "media-empty-warning", "offline-report".
bool isReason(const std::string& r, const std::string& keyword) {
  return r == keyword || r.rfind(keyword + "-", 0) == 0;
}

}  // namespace

PrinterState CupsQueueState(const std::string& state, const std::string& accepting,
                            const std::string& reasons) {
  std::vector<std::string> rs = split(reasons);
  auto any = [&](auto test) {
    for (const std::string& r : rs)
      if (test(r)) return true;
    return false;
  };
  if (any([](const std::string& r) { return isReason(r, "media-empty") || isReason(r, "media-needed"); }))
    return PrinterState::OutOfPaper;
  if (state == "5" || accepting == "false" ||
      any([](const std::string& r) { return isReason(r, "offline") || isReason(r, "paused"); }))
    return PrinterState::OffLine;
  if (any([](const std::string& r) { return endsWith(r, "-error"); })) return PrinterState::PrinterError;
  if (state == "4") return PrinterState::Busy;
  return PrinterState::Ready;
}

}  // namespace rq
