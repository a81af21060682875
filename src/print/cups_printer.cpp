#include "print/cups_printer.h"

#include "print/cups_library.h"
#include "print/cups_state.h"
#include "print/pdf_library.h"
#include "print/job_pages.h"
#include "print/printer.h"

namespace rq {

#if RQ_HAVE_CUPS

namespace {

// Called when a request has waited its time: give it up at once.
int GiveUp(http_t*, void*) { return 0; }

// Finishing a document succeeds also where the queue ignored, replaced or
// found conflicting some of the job's options.
bool JobAccepted(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }

}  // namespace

struct CupsPrinter::Connection {
  const CupsLibrary* cups = nullptr;
  http_t* http = nullptr;
  ~Connection() {
    if (http) cups->httpClose(http);
  }
};

CupsPrinter::CupsPrinter(std::string queue, std::function<int64_t()> clock)
    : queue_(std::move(queue)), clock_(std::move(clock)) {}
CupsPrinter::~CupsPrinter() = default;

CupsPrinter::Connection* CupsPrinter::connection() {
  if (connection_) return connection_.get();
  const CupsLibrary* cups = LoadCupsLibrary();
  if (!cups) return nullptr;
  http_t* http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC,
                                    cups->cupsEncryption(), 1, kRequestTimeoutMs, nullptr);
  if (!http) return nullptr;
  cups->httpSetTimeout(http, kRequestTimeoutMs / 1000.0, GiveUp, nullptr);
  connection_ = std::make_unique<Connection>();
  connection_->cups = cups;
  connection_->http = http;
  return connection_.get();
}

// After a request that failed the connection may be half-way through an
// answer; the next request starts on a new one.
void CupsPrinter::dropConnection() { connection_.reset(); }

std::string CupsPrinter::destination() {
  if (!queue_.empty()) return queue_;
  Connection* c = connection();
  const char* name = c ? c->cups->cupsGetDefault2(c->http) : nullptr;
  if (!name) {
    dropConnection();  // no default queue, or no answer in time
    return "";
  }
  return name;
}

uint8_t CupsPrinter::statusByte() {
  // Jobs go to the queue as PDF: without either library no queue can print.
  if (!PdfLibraryLoads()) return kStatusOffLine;
  // The busy wait asks ten times a second; the scheduler is asked once a
  // second and a busy answer kept in between.
  // A scheduler that just let a request run out of time is not asked again
  // at once (the readiness check asks twice).
  if ((lastStatus_ == kStatusBusy || noAnswer_) && clock_() - lastAskMs_ < kAskEveryMs)
    return lastStatus_;
  uint8_t status = kStatusBusy;
  noAnswer_ = false;
  if (lastJob_ > 0) {
    int queued = jobQueued();
    if (queued < 0) {
      lastJob_ = 0;  // a scheduler that does not answer is not waited for
      noAnswer_ = true;
      status = kStatusOffLine;
    } else if (queued == 0) {
      lastJob_ = 0;  // the job has left the queue
    }
  }
  if (lastJob_ == 0 && !noAnswer_) status = queueStatus();
  lastAskMs_ = clock_();
  return lastStatus_ = status;
}

// One Get-Printer-Attributes request on the connection: the library's
// destination lookup would try again on a connection without a time limit.
uint8_t CupsPrinter::queueStatus() {
  std::string name = destination();
  Connection* c = name.empty() ? nullptr : connection();
  // No scheduler to ask, or no default queue: the printer is off line.
  if (!c) {
    noAnswer_ = true;
    return kStatusOffLine;
  }
  const CupsLibrary* cups = c->cups;
  ipp_t* request = cups->ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  std::string uri = "ipp://localhost/printers/" + name;
  cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  static const char* const kWanted[] = {"printer-state", "printer-state-reasons",
                                        "printer-is-accepting-jobs"};
  cups->ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                      kWanted);
  ipp_t* response = cups->cupsDoRequest(c->http, request, "/");
  // No such queue, or a scheduler that did not answer in time.
  if (!response || cups->ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
    if (response) cups->ippDelete(response);
    dropConnection();
    noAnswer_ = true;
    return kStatusOffLine;
  }
  std::string state, accepting, reasons;
  if (ipp_attribute_t* a = cups->ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
    state = std::to_string(cups->ippGetInteger(a, 0));
  if (ipp_attribute_t* a = cups->ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
    accepting = cups->ippGetBoolean(a, 0) ? "true" : "false";
  if (ipp_attribute_t* a = cups->ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD)) {
    for (int i = 0; i < cups->ippGetCount(a); ++i) {
      const char* r = cups->ippGetString(a, i, nullptr);
      if (!r) continue;
      if (!reasons.empty()) reasons += ',';
      reasons += r;
    }
  }
  cups->ippDelete(response);
  return StatusByteOf(CupsQueueState(state, accepting, reasons));
}

int CupsPrinter::jobQueued() {
  std::string dest = destination();
  Connection* c = dest.empty() ? nullptr : connection();
  if (!c) return -1;
  cups_job_t* jobs = nullptr;
  int n = c->cups->cupsGetJobs2(c->http, &jobs, dest.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  if (n < 0) {
    dropConnection();
    return -1;
  }
  bool queued = false;
  for (int i = 0; i < n; ++i)
    if (jobs[i].id == lastJob_) queued = true;
  c->cups->cupsFreeJobs(n, jobs);
  return queued ? 1 : 0;
}

bool CupsPrinter::send(const std::string& pdf, const std::string& name) {
  std::string dest = destination();
  std::string where = queue_.empty() ? "the default CUPS queue" : "CUPS queue " + queue_;
  if (dest.empty()) {
    failure_ = where + ": the scheduler did not answer";
    return false;
  }
  if (pdf.empty()) {
    failure_ = where + ": the PDF could not be made";
    return false;
  }
  Connection* c = connection();
  if (!c) return false;
  const CupsLibrary* cups = c->cups;
  // The pages are laid out for US Letter; ask the queue for that paper so
  // it does not scale them to another size.
  cups_option_t* options = nullptr;
  int numOptions = cups->cupsAddOption("media", "na_letter_8.5x11in", 0, &options);
  int job = cups->cupsCreateJob(c->http, dest.c_str(), name.c_str(), numOptions, options);
  cups->cupsFreeOptions(numOptions, options);
  if (job <= 0) {
    dropConnection();
    failure_ = where + ": the job was not taken";
    return false;
  }
  bool sent =
      cups->cupsStartDocument(c->http, dest.c_str(), job, name.c_str(), CUPS_FORMAT_PDF, 1) ==
          HTTP_STATUS_CONTINUE &&
      cups->cupsWriteRequestData(c->http, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
  // The document is finished even after a failed write, so the connection
  // is free for the cancel.
  ipp_status_t finished = cups->cupsFinishDocument(c->http, dest.c_str());
  if (!sent || !JobAccepted(finished)) {
    // A job left half sent would stand in the queue for ever.
    dropConnection();
    if (Connection* again = connection()) cups->cupsCancelJob2(again->http, dest.c_str(), job, 0);
    failure_ = where + ": the job could not be sent";
    return false;
  }
  lastJob_ = job;
  lastStatus_ = kStatusReady;  // the next status call asks at once
  return true;
}

// The status call asks after the job while it is queued, so the busy wait
// sees a busy printer until the job has left.
bool CupsPrinter::jobPending() { return lastJob_ > 0; }

#else

// Built without libcups: every queue is off line.
struct CupsPrinter::Connection {};
CupsPrinter::CupsPrinter(std::string queue, std::function<int64_t()> clock)
    : queue_(std::move(queue)), clock_(std::move(clock)) {}
CupsPrinter::~CupsPrinter() = default;
CupsPrinter::Connection* CupsPrinter::connection() { return nullptr; }
void CupsPrinter::dropConnection() {}
std::string CupsPrinter::destination() { return ""; }
uint8_t CupsPrinter::statusByte() { return StatusByteOf(PrinterState::OffLine); }
uint8_t CupsPrinter::queueStatus() { return kStatusOffLine; }
int CupsPrinter::jobQueued() { return -1; }
bool CupsPrinter::send(const std::string&, const std::string&) {
  failure_ = "CUPS queue " + queue_ + ": this build has no CUPS printing";
  return false;
}
bool CupsPrinter::jobPending() { return lastJob_ > 0; }

#endif

}  // namespace rq
