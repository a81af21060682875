/*
 * Adds up attendance straight from the bytes of the class and calendar files and holds the printed
 * reports against the result. SumDistrict passes each complete class file to SumClass, then adds
 * the classes into the district's and the groups' sums. The two Check functions take those sums
 * with the printed text, so both must be for the same folder and month. Offsets, grade groups and
 * code weights are set out here and call none of the program's own code; a change of the rules
 * there must be made here too.
 */
#include "independent_sum.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace rq::bench {

namespace {

// The file layouts: a student record of 410 bytes, a calendar entry of 11.
constexpr size_t kRecord = 410, kStudents = 50, kEntry = 11, kEntries = 255;
// Offsets in a student record. Each text field starts with its length byte, so its first character
// is one further on. Day codes are counted from entry 1, which puts entry 1 at byte 155 and entry
// 254 at byte 408.
constexpr size_t kLastName = 16, kSex = 42, kAttendance = 131, kDayCodes = 154;

std::string BytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// An extension not in the table gives 0: the class still counts for the district but in no group.
int GroupOf(const std::string& ext) {
  static const std::map<std::string, int> groups = {
      {"GKE", 1}, {"GKY", 2}, {"GKA", 3}, {"GKP", 3}, {"GKS", 3}, {"GPF", 4}, {"GR1", 4},
      {"GR2", 4}, {"GR3", 4}, {"GR4", 4}, {"GR5", 4}, {"GR6", 4}, {"G16", 5}, {"GR7", 6},
      {"GR8", 6}, {"G78", 7}};
  auto g = groups.find(Upper(ext));
  return g == groups.end() ? 0 : g->second;
}

struct Weight {
  double enrolled, absent;
  int tardies;
};

// What one day code adds for one student, full being the class's whole day, 1.0 or 0.5. An 'A'
// takes off 0.5 in either case, so in a half-day class it is the whole day. Codes not listed, the
// transfer codes R, Y, U and Z among them, add nothing.
Weight WeightOf(char code, double full) {
  switch (code) {
    case ' ': case 'K': case 'I': return {full, 0, 0};
    case 'T': return {full, 0, 1};
    case 'A': case 'P': return {full, 0.5, 0};
    case 'X': return {full, 0.5, 1};
    case 'F': return {full, full, 0};
    case 'D': return {0.5, 0, 0};
    case 'B': return {0.5, 0, 1};
    case 'Q': case 'J': return {0.5, 0.5, 0};
    default: return {0, 0, 0};
  }
}

// Compares the codes at the two ends of a period, not the days between. R at the start and a blank
// at the end is one transfer in within the district; R at both ends is none. R to U counts once in
// and once out.
void AddTransfers(char from, char last, Sums& s) {
  s.inWithin += from == 'R' && last != 'R';
  s.inOutside += from == 'Y' && last != 'Y';
  s.outWithin += from != 'U' && last == 'U';
  s.outOutside += from != 'Z' && last == 'Z';
}

// The month's first entry among 1 to 254 and its last within 30 of it.
std::pair<int, int> MonthEntryRange(const std::string& cal, const std::string& month) {
  // Entry 16 starts at byte 165. An entry past the end of the file, or with a date text under two
  // characters, gives an empty month and so matches none.
  auto monthOf = [&](int e) {
    size_t at = static_cast<size_t>(e - 1) * kEntry;
    if (at + kEntry > cal.size() || static_cast<unsigned char>(cal[at]) < 2) return std::string();
    return cal.substr(at + 1, 2);
  };
  for (int first = 1; first <= 254; ++first) {
    if (monthOf(first) != month) continue;
    int last = first;
    // Blank or foreign entries inside the window don't end the month, since the last match wins.
    // The 30-entry limit keeps out the same month of a later year: from entry 16 the search stops
    // at 45.
    for (int e = first; e <= std::min(first + 29, 254); ++e)
      if (monthOf(e) == month) last = e;
    return {first, last};
  }
  return {0, 0};
}

ClassSums SumClass(const std::string& dir, const std::string& name, const std::string& month) {
  ClassSums c;
  c.name = name;
  c.group = GroupOf(name.substr(name.rfind('.') + 1));
  std::string roster = BytesOf(dir + "/" + name);
  std::string calName = name;
  // The calendar's name has C for the first letter of a three-letter extension: C00009.GR2 goes
  // with C00009.CR2.
  calName[calName.size() - 3] = 'C';
  auto [first, last] = MonthEntryRange(BytesOf(dir + "/" + calName), month);
  // A class without the month in its calendar keeps zero sums but stays in the list, so the
  // expanded report must still have its line.
  if (first == 0) return c;
  double full = name[name.size() - 2] == 'K' || name[name.size() - 2] == 'k' ? 0.5 : 1.0;
  for (size_t s = 0; s < kStudents; ++s) {
    const char* r = roster.data() + s * kRecord;
    // An empty name is read as a comma. Names starting with a character below 'A' (65) mark slots
    // that are not counted.
    unsigned char lastName = r[kLastName] ? static_cast<unsigned char>(r[kLastName + 1]) : ',';
    if (lastName <= 64) continue;
    char attendance = r[kAttendance] ? r[kAttendance + 1] : 'N';
    auto code = [&](int e) { return r[kDayCodes + static_cast<size_t>(e)]; };
    // 'T' keeps a student out of the head counts and transfers, while days need 'N' further down;
    // an empty field counts as 'N'.
    if (attendance != 'T') {
      bool boy = r[kSex] && r[kSex + 1] == 'M';
      // Not in the month's count: those already gone at its first entry (Z, U) and those not yet
      // in at its last (R, Y).
      if (code(first) != 'Z' && code(first) != 'U' && code(last) != 'R' && code(last) != 'Y')
        (boy ? c.month.males : c.month.females) += 1;
      if (code(1) != 'R') (boy ? c.year.males : c.year.females) += 1;
      // Starts from the entry before the month, so that a change on its first day counts. With
      // first at 16 the codes compared begin at 15; a month starting at entry 1 has only itself to
      // start from.
      AddTransfers(code(first > 1 ? first - 1 : 1), code(last), c.month);
      AddTransfers(code(1), code(last), c.year);
    }
    if (attendance != 'N') continue;
    for (int e = 1; e <= last; ++e) {
      Weight w = WeightOf(code(e), full);
      // Until the month is added below, the year holds only the entries before it: with a month of
      // 16 to 37, entries 1 to 15. Heads and transfers of the year are already complete and must
      // not be added again.
      Sums& in = e >= first ? c.month : c.year;
      in.enrolled += w.enrolled;
      in.absent += w.absent;
      in.tardies += w.tardies;
    }
  }
  // The year to date holds the month too.
  c.year.enrolled += c.month.enrolled;
  c.year.absent += c.month.absent;
  c.year.tardies += c.month.tardies;
  return c;
}

bool Near(double printed, double want, double allowed) {
  return std::fabs(printed - want) <= allowed;
}

std::string Differs(const std::string& what, double printed, double want) {
  char line[256];
  std::snprintf(line, sizeof line, "%s: printed %.6f, the files sum to %.6f", what.c_str(), printed,
                want);
  return line;
}

std::vector<std::string> LinesOf(const std::string& printed) {
  std::vector<std::string> lines;
  size_t at = 0;
  // Text after the last CR LF is not a line and is dropped.
  for (size_t end; (end = printed.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(printed.substr(at, end - at));
  return lines;
}

double Percentage(double enrolled, double absent) {
  // 200 days enrolled and 5 absent give 1 / 40 = 0.025, so 97.5. Callers make sure that absent is
  // above 0, since 0 / 0 would be no number.
  return 100 * (1 - 1 / (enrolled / absent));
}

std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

void Sums::add(const Sums& o) {
  males += o.males;
  females += o.females;
  enrolled += o.enrolled;
  absent += o.absent;
  tardies += o.tardies;
  inWithin += o.inWithin;
  outWithin += o.outWithin;
  inOutside += o.inOutside;
  outOutside += o.outOutside;
}

DistrictSums SumDistrict(const std::string& dir, const std::string& monthText) {
  DistrictSums d;
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return d;
  while (dirent* e = ::readdir(folder)) {
    std::string name = e->d_name;
    size_t dot = name.rfind('.');
    if (name[0] == '.' || dot == std::string::npos || dot + 1 >= name.size()) continue;
    if (name[dot + 1] != 'G' && name[dot + 1] != 'g') continue;
    struct stat st{};
    if (::stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // SumClass indexes all 50 records without checking bounds and relies on this size of 20,500
    // bytes.
    if (static_cast<size_t>(st.st_size) != kRecord * kStudents) continue;  // incomplete: left out
    d.classes.push_back(SumClass(dir, name, monthText));
  }
  ::closedir(folder);
  for (const ClassSums& c : d.classes) {
    d.month.add(c.month);
    d.year.add(c.year);
    if (c.group) d.groups[c.group - 1].add(c.month);
  }
  return d;
}

std::string CheckDistrictSummary(const std::string& printed, const DistrictSums& s) {
  const Sums& m = s.month;
  const Sums& y = s.year;
  std::map<std::string, double> want = {
      {"District Monthly Attendance Percentage", m.absent > 0 ? Percentage(m.enrolled, m.absent) : 100},
      {"District Monthly Enrollment Days", m.enrolled},
      {"District Monthly Absences", m.absent},
      {"District Monthly Tardies", m.tardies},
      {"Monthly Transfers In  [in-district]", m.inWithin},
      {"Monthly Transfers Out [in-district]", m.outWithin},
      {"Monthly Transfers In  [out-district]", m.inOutside},
      {"Monthly Transfers Out [out-district]", m.outOutside},
      {"Male Students for Month", m.males},
      {"Female Students for Month", m.females},
      {"District Yearly Enrollment Days", y.enrolled},
      {"District Yearly Attendance Days", y.enrolled - y.absent},
      {"District Yearly Absences", y.absent},
      {"District Yearly Tardies", y.tardies},
      {"Yearly Transfers In  [in-district]", y.inWithin},
      {"Yearly Transfers Out [in-district]", y.outWithin},
      {"Yearly Transfers In  [out-district]", y.inOutside},
      {"Yearly Transfers Out [out-district]", y.outOutside},
      {"Male Students for Year", y.males},
      {"Female Students for Year", y.females},
  };
  // Without absences this line is not expected, and a page that prints it fails as having an
  // unknown line.
  if (y.absent > 0)
    want["District Year-to-Date Attendance Percentage"] = Percentage(y.enrolled, y.absent);
  size_t found = 0;
  for (const std::string& line : LinesOf(printed)) {
    size_t eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    // Only the outer spaces are trimmed; the double spaces inside labels must match.
    auto w = want.find(Trimmed(line.substr(0, eq)));
    if (w == want.end()) return "an unknown line: " + line;
    double value = std::strtod(line.c_str() + eq + 3, nullptr);
    if (!Near(value, w->second, 1e-6)) return Differs(w->first, value, w->second);
    ++found;
  }
  // With absences in the year 21 figures are wanted; 20 right lines and one left out end here.
  if (found != want.size()) return "the page lacks lines of its figures";
  return "";
}

std::string CheckExpandedReport(const std::string& printed, const DistrictSums& s) {
  std::map<std::string, const ClassSums*> classes;
  for (const ClassSums& c : s.classes) classes[c.name] = &c;
  size_t classLines = 0, group = 0, totals = 0;
  for (const std::string& line : LinesOf(printed)) {
    // The fields read below end at column 69, so a shorter line can't be a row of figures.
    if (line.size() < 69) continue;
    std::string label = Trimmed(line.substr(0, 20));
    const Sums* want = nullptr;
    bool checkAverage = true;
    std::string what = label;
    if (label == "sub-totals   ----->") {
      if (group >= 7) return "more than seven sub-totals";
      // Sub-total lines carry no group number: the first is taken as group 1, the next as group 2,
      // so their order is checked too.
      want = &s.groups[group++];
      what += " of group " + std::to_string(group);
    } else if (label == "TOTALS  ----->") {
      want = &s.month;
      ++totals;
    } else if (auto c = classes.find(label); c != classes.end()) {
      want = &c->second->month;
      checkAverage = c->second->year.enrolled > 0;
      ++classLines;
    } else {
      continue;
    }
    auto field = [&](size_t at, size_t width) { return std::strtod(line.substr(at, width).c_str(), nullptr); };
    // The average may be off by just over 0.00005, the most that rounding to four decimals moves a
    // value: 66.666667 printed as 66.6667 passes. The other figures must match exactly, which
    // works because they are sums of halves and ones, exact in a double.
    double average = want->enrolled > 0 && checkAverage
                         ? (want->enrolled - want->absent) / want->enrolled * 100
                         : 0;
    struct {
      const char* name;
      double printed, want, allowed;
    } figures[] = {
        {"boys", field(20, 6), want->males, 0},
        {"girls", field(26, 6), want->females, 0},
        {"total", field(32, 7), want->males + want->females, 0},
        {"enrollment days", field(39, 10), want->enrolled, 0},
        {"absences", field(49, 10), want->absent, 0},
        {"average", field(59, 10), average, 5.01e-5},
    };
    for (const auto& f : figures)
      if (!Near(f.printed, f.want, f.allowed)) return Differs(what + " " + f.name, f.printed, f.want);
  }
  if (classLines != s.classes.size()) return "not one line for every class";
  // A group without classes still needs its sub-total line, with zeros.
  if (group != 7 || totals != 1) return "not seven sub-totals and one total";
  return "";
}

}  // namespace rq::bench
