#include "print/cups_printer.h"

#include <cstring>

#include "print/cups_library.h"
#include "print/pdf_library.h"
#include "print/print_job.h"

namespace rq {

namespace {

// Status bytes as the status tests read them.
constexpr uint8_t kReady = 0x90, kOutOfPaper = 0xB0, kOffLine = 0x80, kBusy = 0x10,
                  kError = 0x98;

}  // namespace

#if RQ_HAVE_CUPS

namespace {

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
  const CupsLibrary* cups = loadCupsLibrary();
  if (!cups) return "";
  cups_dest_t* dest = cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  if (!dest) return "";
  std::string name = dest->name;
  cups->cupsFreeDests(1, dest);
  return name;
}

uint8_t CupsPrinter::statusByte() {
  // Jobs go to the queue as PDF: without either library no queue can print.
  const CupsLibrary* cups = loadCupsLibrary();
  if (!cups || !pdfLibraryLoads()) return kOffLine;
  cups_dest_t* dest = cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  // No such queue, or no scheduler to ask: the printer is off line.
  if (!dest) return kOffLine;
  auto option = [&](const char* n) {
    const char* v = cups->cupsGetOption(n, dest->num_options, dest->options);
    return std::string(v ? v : "");
  };
  std::string state = option("printer-state");
  std::string accepting = option("printer-is-accepting-jobs");
  std::string reasons = option("printer-state-reasons");
  cups->cupsFreeDests(1, dest);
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
  const CupsLibrary* cups = loadCupsLibrary();
  // The pages are laid out for US Letter; ask the queue for that paper so
  // it does not scale them to another size.
  cups_option_t* options = nullptr;
  int numOptions = cups->cupsAddOption("media", "na_letter_8.5x11in", 0, &options);
  int job = cups->cupsCreateJob(CUPS_HTTP_DEFAULT, dest.c_str(), name.c_str(), numOptions, options);
  cups->cupsFreeOptions(numOptions, options);
  if (job <= 0) return false;
  if (cups->cupsStartDocument(CUPS_HTTP_DEFAULT, dest.c_str(), job, name.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE)
    return false;
  if (cups->cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    cups->cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.c_str());
    return false;
  }
  if (cups->cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.c_str()) != IPP_STATUS_OK) return false;
  lastJob_ = job;
  return true;
}

bool CupsPrinter::jobPending() {
  if (lastJob_ <= 0) return false;
  std::string dest = destination();
  if (dest.empty()) return false;
  const CupsLibrary* cups = loadCupsLibrary();
  cups_job_t* jobs = nullptr;
  int n = cups->cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, dest.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  bool pending = false;
  for (int i = 0; i < n; ++i)
    if (jobs[i].id == lastJob_) pending = true;
  cups->cupsFreeJobs(n, jobs);
  if (!pending) lastJob_ = 0;
  return pending;
}

#else

// Built without libcups: every queue is off line.
std::string CupsPrinter::destination() { return ""; }
uint8_t CupsPrinter::statusByte() { return kOffLine; }
bool CupsPrinter::send(const std::string&, const std::string&) { return false; }
bool CupsPrinter::jobPending() { return false; }

#endif

}  // namespace rq
