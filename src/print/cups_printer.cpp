#include "print/cups_printer.h"

#include <cups/cups.h>

#include <cstring>

#include "print/print_job.h"

namespace rq {

namespace {

// Status bytes as the status tests read them.
constexpr uint8_t kReady = 0x90, kOutOfPaper = 0xB0, kOffLine = 0x80, kBusy = 0x10,
                  kError = 0x98;

bool hasReason(const std::string& reasons, const char* reason) {
  size_t pos = 0;
  size_t n = std::strlen(reason);
  while ((pos = reasons.find(reason, pos)) != std::string::npos) {
    bool startOk = pos == 0 || reasons[pos - 1] == ',';
    char after = pos + n < reasons.size() ? reasons[pos + n] : ',';
    if (startOk && (after == ',' || after == '-')) return true;
    pos += n;
  }
  return false;
}

bool hasErrorReason(const std::string& reasons) {
  size_t start = 0;
  while (start <= reasons.size()) {
    size_t comma = reasons.find(',', start);
    std::string r = reasons.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (r.size() > 6 && r.compare(r.size() - 6, 6, "-error") == 0) return true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return false;
}

}  // namespace

std::string CupsPrinter::destination() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  if (!dest) return "";
  std::string name = dest->name;
  cupsFreeDests(1, dest);
  return name;
}

uint8_t CupsPrinter::statusByte() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  // No such queue, or no scheduler to ask: the printer is off line.
  if (!dest) return kOffLine;
  auto option = [&](const char* n) {
    const char* v = cupsGetOption(n, dest->num_options, dest->options);
    return std::string(v ? v : "");
  };
  std::string state = option("printer-state");
  std::string accepting = option("printer-is-accepting-jobs");
  std::string reasons = option("printer-state-reasons");
  cupsFreeDests(1, dest);
  if (hasReason(reasons, "media-empty") || hasReason(reasons, "media-needed")) return kOutOfPaper;
  if (state == "5" || accepting == "false" || hasReason(reasons, "offline") ||
      hasReason(reasons, "paused"))
    return kOffLine;
  if (hasErrorReason(reasons)) return kError;
  if (state == "4") return kBusy;
  return kReady;
}

bool CupsPrinter::send(const std::string& bytes, const std::string& name) {
  std::string dest = destination();
  if (dest.empty()) return false;
  std::string pdf = RenderJobPdf(bytes, name);
  if (pdf.empty()) return false;
  // The pages are laid out for US Letter; ask the queue for that paper so
  // it does not scale them to another size.
  cups_option_t* options = nullptr;
  int numOptions = cupsAddOption("media", "na_letter_8.5x11in", 0, &options);
  int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest.c_str(), name.c_str(), numOptions, options);
  cupsFreeOptions(numOptions, options);
  if (job <= 0) return false;
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest.c_str(), job, name.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE)
    return false;
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.c_str());
    return false;
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.c_str()) != IPP_STATUS_OK) return false;
  lastJob_ = job;
  return true;
}

bool CupsPrinter::jobPending() {
  if (lastJob_ <= 0) return false;
  std::string dest = destination();
  if (dest.empty()) return false;
  cups_job_t* jobs = nullptr;
  int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, dest.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  bool pending = false;
  for (int i = 0; i < n; ++i)
    if (jobs[i].id == lastJob_) pending = true;
  cupsFreeJobs(n, jobs);
  if (!pending) lastJob_ = 0;
  return pending;
}

}  // namespace rq
