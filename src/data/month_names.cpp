/*
 * Holds the month names and builds two-digit month texts, so that 7 becomes "07".
 */
#include "data/month_names.h"

namespace rq {

const std::array<const char*, 12> MonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string MonthText(int month) {
  return std::string(1, static_cast<char>('0' + month / 10)) + static_cast<char>('0' + month % 10);
}

}  // namespace rq
