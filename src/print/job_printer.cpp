#include "print/job_printer.h"

#include "print/job_pages.h"

namespace rq {

bool JobPrinter::endJob() {
  if (job_.empty()) {
    name_.clear();  // a name given for a printout that did not happen
    return true;
  }
  std::string bytes;
  bytes.swap(job_);
  std::string name = name_.empty() ? DefaultJobName(bytes) : name_;
  name_.clear();
  return send(bytes, name);
}

}  // namespace rq
