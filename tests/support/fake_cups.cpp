/*
 * Answers libcups calls under their own C names from one shared FakeCups, so no real scheduler is
 * contacted. A test sets that object's fields beforehand and reads its counters afterwards. A
 * status request passes from ippNewRequest to cupsDoRequest, which frees it and builds a response
 * for the ippFind and ippGet calls to read until ippDelete; job calls read and update the shared
 * object directly.
 */
#include "support/fake_cups.h"

#include <cups/cups.h>

#include <string>
#include <vector>

// The function-local static gives the test and the functions below the same object, whichever asks
// first.
rq::test::FakeCups* rqFakeCups() {
  static rq::test::FakeCups fake;
  return &fake;
}

namespace {
// Only its address is used, as a non-null connection handle that nothing here reads through.
int connection;
rq::test::FakeCups& Fake() { return *rqFakeCups(); }
}  // namespace

struct _ipp_attribute_s {
  std::vector<std::string> values;
  int integer = 0;
};

// Requests and responses share this type, so ippDelete can free either one.
struct _ipp_s {
  ipp_status_t status = IPP_STATUS_OK;
  _ipp_attribute_s state, accepting, reasons;
};

extern "C" {

http_t* httpConnect2(const char*, int, http_addrlist_t*, int, http_encryption_t, int, int, int*) {
  return reinterpret_cast<http_t*>(&connection);
}
void httpSetTimeout(http_t*, double, http_timeout_cb_t, void*) {}
void httpClose(http_t*) {}
const char* cupsServer() { return "fake"; }
int ippPort() { return 631; }
http_encryption_t cupsEncryption() { return HTTP_ENCRYPTION_NEVER; }
const char* cupsGetDefault2(http_t*) { return "FAKE"; }

ipp_t* ippNewRequest(ipp_op_t) { return new _ipp_s; }
ipp_attribute_t* ippAddString(ipp_t*, ipp_tag_t, ipp_tag_t, const char*, const char*, const char*) {
  return nullptr;
}
ipp_attribute_t* ippAddStrings(ipp_t*, ipp_tag_t, ipp_tag_t, const char*, int, const char*,
                               const char* const*) {
  return nullptr;
}
void ippDelete(ipp_t* ipp) { delete ipp; }

ipp_t* cupsDoRequest(http_t*, ipp_t* request, const char*) {
  delete request;
  // Counted before the answers check, so requests that get no reply are included.
  ++Fake().statusAsks;
  if (!Fake().answers) return nullptr;
  ipp_t* response = new _ipp_s;
  response->state.integer = Fake().state;
  response->accepting.integer = Fake().accepting;
  std::string reasons = Fake().reasons;
  size_t start = 0;
  // The pieces between commas become separate values: "a,b" gives "a" and "b". After the last
  // piece start is size + 1, which ends the loop; an empty string still yields one empty value.
  while (start <= reasons.size()) {
    size_t comma = reasons.find(',', start);
    if (comma == std::string::npos) comma = reasons.size();
    response->reasons.values.push_back(reasons.substr(start, comma - start));
    start = comma + 1;
  }
  return response;
}
ipp_status_t ippGetStatusCode(ipp_t* ipp) { return ipp->status; }
// The pointer leads into the response itself, so it is good only until ippDelete.
ipp_attribute_t* ippFindAttribute(ipp_t* ipp, const char* name, ipp_tag_t) {
  std::string n = name;
  if (n == "printer-state") return &ipp->state;
  if (n == "printer-is-accepting-jobs") return &ipp->accepting;
  if (n == "printer-state-reasons") return &ipp->reasons;
  return nullptr;
}
int ippGetInteger(ipp_attribute_t* a, int) { return a->integer; }
int ippGetBoolean(ipp_attribute_t* a, int) { return a->integer; }
int ippGetCount(ipp_attribute_t* a) { return static_cast<int>(a->values.size()); }
const char* ippGetString(ipp_attribute_t* a, int i, const char**) {
  return i < ippGetCount(a) ? a->values[static_cast<size_t>(i)].c_str() : nullptr;
}

// The count comes back unchanged and no array is allocated, which leaves cupsFreeOptions nothing
// to release.
int cupsAddOption(const char*, const char*, int numOptions, cups_option_t**) { return numOptions; }
void cupsFreeOptions(int, cups_option_t*) {}
int cupsCreateJob(http_t*, const char*, const char*, int, cups_option_t*) {
  // Zero is the failure value for a job id, and such an attempt is not counted as created.
  if (!Fake().answers) return 0;
  ++Fake().created;
  return Fake().nextJob;
}
http_status_t cupsStartDocument(http_t*, const char*, int, const char*, const char*, int) {
  return HTTP_STATUS_CONTINUE;
}
http_status_t cupsWriteRequestData(http_t*, const char*, size_t) {
  return static_cast<http_status_t>(Fake().writeStatus);
}
ipp_status_t cupsFinishDocument(http_t*, const char*) {
  return static_cast<ipp_status_t>(Fake().finishStatus);
}
ipp_status_t cupsCancelJob2(http_t*, const char*, int job, int) {
  Fake().cancelled = job;
  return IPP_STATUS_OK;
}
int cupsGetJobs2(http_t*, cups_job_t** jobs, const char*, int, int) {
  ++Fake().jobAsks;
  *jobs = nullptr;
  // -1 tells a failed request from 0, an empty queue.
  if (!Fake().answers) return -1;
  if (!Fake().jobQueued) return 0;
  *jobs = new cups_job_t[1]{};
  (*jobs)[0].id = Fake().nextJob;
  return 1;
}
// Pairs with the new[] in cupsGetJobs2; the null left by its other outcomes is harmless to
// delete[].
void cupsFreeJobs(int, cups_job_t* jobs) { delete[] jobs; }

}  // extern "C"
