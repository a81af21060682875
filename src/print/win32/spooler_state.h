// What a Windows printer's state means for a printout, as one of the
// printer states: a plain function of the spooler's status and attribute
// bits (GetPrinterW, level 2), so it is tested without a printer.
#pragma once
#include <cstdint>

#include "print/printer.h"

namespace rq {

PrinterState SpoolerPrinterState(uint32_t status, uint32_t attributes);

}  // namespace rq
