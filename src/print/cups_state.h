// What a CUPS queue's state means for a printout, as one of the printer
// states: a plain function of the queue's attributes, so it is tested
// without a scheduler.
#pragma once
#include <string>

#include "print/printer.h"

namespace rq {

// state: printer-state as text ("3" idle, "4" processing, "5" stopped);
// accepting: printer-is-accepting-jobs ("true", "false");
// reasons: printer-state-reasons, comma-separated ("media-empty-error,...").
PrinterState CupsQueueState(const std::string& state, const std::string& accepting,
                            const std::string& reasons);

}  // namespace rq
