/*
 * Lays out each page as its form feed arrives and, when the job ends, hands the finished PDF to
 * the subclass's send().
 */
#include "print/job_printer.h"

namespace rq {

bool JobPrinter::write(std::string_view bytes) {
  addPages(pages_.add(bytes));
  return true;
}

void JobPrinter::addPages(const std::vector<PrintoutPages::Page>& pages) {
  if (pages.empty()) return;
  if (!pdf_) pdf_ = std::make_unique<JobPdf>();
  for (const auto& page : pages) pdf_->addPage(page);
}

bool JobPrinter::endJob() {
  if (!pages_.started()) {
    name_.clear();  // a name given for a printout that did not happen
    return true;
  }
  // Taken before finish(), which resets pages_ and with it the opening bytes.
  const std::string name = name_.empty() ? DefaultJobName(pages_.opening()) : name_;
  name_.clear();
  addPages(pages_.finish());
  // pdf_ exists here, since a started printout yields at least one page.
  const std::string pdf = pdf_->finish(name);
  pdf_.reset();
  return send(pdf, name);
}

}  // namespace rq
