#include "students/student_search.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "data/class_file.h"
#include "data/grade_levels.h"
#include "platform/files/file_reading.h"
#include "platform/files/folders.h"
#include "platform/threads/read_ahead.h"
#include "reports/class_count.h"

namespace rq {

namespace {

// Upper case to lower case over all 256 bytes: ASCII and the code page 437
// letters whose two cases both exist.
std::array<unsigned char, 256> LowerTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c - 'A' + 'a');
  static const unsigned char kPairs[][2] = {{0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82},
                                            {0x8E, 0x84}, {0x8F, 0x86}, {0x92, 0x91},
                                            {0x99, 0x94}, {0xA5, 0xA4}};
  for (const auto& p : kPairs) t[p[0]] = p[1];
  return t;
}

std::string Folded(const std::string& s) {
  static const std::array<unsigned char, 256> kLower = LowerTable();
  std::string out(s);
  for (char& c : out) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
  return out;
}

// The grade level whose code the name's extension is, in either case; 0
// for none.
int GradeOfName(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return 0;
  const std::string ext = Folded(name.substr(dot + 1));
  for (int g = 1; g <= kGradeLevels; ++g)
    if (ext == Folded(GradeLevelOf(g).code)) return g;
  return 0;
}

// Whether the text field at p (its length byte, then capacity characters)
// holds folded, a folded part.
bool FieldHolds(const char* p, size_t capacity, const std::string& folded) {
  static const std::array<unsigned char, 256> kLower = LowerTable();
  const size_t n = std::min<size_t>(static_cast<unsigned char>(p[0]), capacity);
  if (folded.size() > n) return false;
  for (size_t at = 0; at + folded.size() <= n; ++at) {
    size_t i = 0;
    while (i < folded.size() &&
           kLower[static_cast<unsigned char>(p[1 + at + i])] == static_cast<unsigned char>(folded[i]))
      ++i;
    if (i == folded.size()) return true;
  }
  return false;
}

std::string Joined(const std::string& dir, const std::string& name) {
  return dir == "." ? name : dir + "/" + name;
}

}  // namespace

bool NamePartIn(const std::string& part, const std::string& text) {
  return Folded(text).find(Folded(part)) != std::string::npos;
}

std::vector<FoundStudent> FindStudents(const std::string& part, const std::string& dir,
                                       size_t limit) {
  std::vector<FoundStudent> found;
  if (part.empty()) return found;
  const std::string folded = Folded(part);
  std::vector<std::string> names;
  ForEachFile("*.g*", dir, [&](const std::string& name) {
    if (GradeOfName(name) != 0) names.push_back(name);
    return true;
  });

  // Each reader reads into its own buffer and leaves the class's matches in
  // the class's place, which this thread empties in the walk's order.
  std::vector<std::string> buffers(ReadAhead::MostReaders());
  std::vector<std::vector<FoundStudent>> places(ReadAhead::kDepth);
  ReadAhead ahead(names.size(), [&](size_t k, size_t reader) {
    std::string& bytes = buffers[reader];
    std::vector<FoundStudent>& matches = places[k % ReadAhead::kDepth];
    matches.clear();
    int readError = 0;
    // A file that is not a whole class is left to the procedures that
    // report it: the search names students, not damage.
    if (!ReadWholeFile(Joined(dir, names[k]), bytes, kClassFileReadBytes, readError) ||
        !IsWholeClassFile(bytes))
      return;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      // Most records match nothing: the names are looked at where they lie
      // and only a match is decoded.
      const char* p = bytes.data() + static_cast<size_t>(slot - 1) * StudentRecord::kSize;
      if (!FieldHolds(p + StudentFieldAt::kLastName, 25, folded) &&
          !FieldHolds(p + StudentFieldAt::kFirstName, 15, folded))
        continue;
      const StudentRecord r = DecodeStudent(p);
      if (IsListedStudent(r))
        matches.push_back({names[k], GradeOfName(names[k]), slot, r.lastName.str(), r.firstName.str()});
    }
  });
  for (size_t k = 0; k < names.size(); ++k) {
    ahead.await(k);
    auto& matches = places[k % ReadAhead::kDepth];
    for (FoundStudent& m : matches)
      if (found.size() <= limit) found.push_back(std::move(m));
    matches.clear();
  }
  std::sort(found.begin(), found.end(), [](const FoundStudent& a, const FoundStudent& b) {
    return std::tie(a.lastName, a.firstName, a.classFile, a.slot) <
           std::tie(b.lastName, b.firstName, b.classFile, b.slot);
  });
  return found;
}

}  // namespace rq
