// A district of N classes for the benchmark: every grade level, rosters of
// 20 to 50 students, a school year of day codes with absences, tardies,
// half days and transfers, each class with its class calendar.
#pragma once
#include <string>

namespace rq::bench {

void LaySyntheticDistrict(const std::string& dir, int classes);

}  // namespace rq::bench
