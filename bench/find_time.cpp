// Find Student's search timed on a synthetic district: the folder laid
// once, then the search for a name part run a few times, the best and the
// first printed with the matches it found. The first run reads from the
// cache the laying left, as a search soon after a report does.
// Usage: rq_find_time FOLDER CLASSES [PART]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "students/student_search.h"
#include "synthetic_district.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: rq_find_time FOLDER CLASSES [PART]\n");
    return 1;
  }
  const std::string dir = argv[1];
  const int classes = std::atoi(argv[2]);
  const std::string part = argc > 3 ? argv[3] : "son";
  if (!std::filesystem::exists(dir + "/.laid-" + std::to_string(classes))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    rq::bench::LaySyntheticDistrict(dir, classes);
    std::FILE* mark = std::fopen((dir + "/.laid-" + std::to_string(classes)).c_str(), "w");
    if (mark) std::fclose(mark);
  }
  double first = 0, best = 1e9;
  size_t found = 0;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    found = rq::FindStudents(part, dir).size();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run == 0) first = s;
    best = std::min(best, s);
  }
  std::printf("find \"%s\" in %d classes: %zu students, first %.3f s, best of 5 %.3f s\n", part.c_str(),
              classes, found, first, best);
  return 0;
}
