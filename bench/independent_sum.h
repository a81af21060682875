// What the reports must print, summed from the bytes of the same files
// with the counting rules written afresh here, so that a wrong figure
// fails the benchmark run instead of being timed.
#pragma once
#include <string>
#include <vector>

namespace rq::bench {

struct Sums {
  double males = 0, females = 0, enrolled = 0, absent = 0, tardies = 0;
  double inWithin = 0, outWithin = 0, inOutside = 0, outOutside = 0;
  void add(const Sums& o);
};

struct ClassSums {
  std::string name;
  int group = 0;  // 1 to 7, the expanded report's groups of grade levels
  Sums month, year;
};

struct DistrictSums {
  std::vector<ClassSums> classes;
  Sums month, year;
  Sums groups[7];
};

// Every class file ("*.g*") of dir for the month "01" to "12".
DistrictSums SumDistrict(const std::string& dir, const std::string& monthText);

// Empty when the printed page or report holds the sums; otherwise the first
// figure that differs.
std::string CheckDistrictSummary(const std::string& printed, const DistrictSums& sums);
std::string CheckExpandedReport(const std::string& printed, const DistrictSums& sums);

}  // namespace rq::bench
