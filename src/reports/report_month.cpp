/*
 * Runs the month picker on a cleared screen and turns Esc into 0.
 */
#include "reports/report_month.h"

#include "platform/console/keys.h"
#include "ui/draw.h"
#include "ui/pickers.h"

namespace rq {

int PickReportMonth() {
  ClearScreen();
  PickResult picked = MonthPicker("Which month do you wish to generate a report for? ");
  // The last key decides; without Esc the item is returned as it stands.
  if (picked.lastKey == key::Esc) {
    ClearScreen();
    return 0;
  }
  return picked.item;
}

}  // namespace rq
