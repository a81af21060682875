#include "import/import_scan.h"

#include <type_traits>
#include <unordered_map>

#include "import/codes_plan.h"
#include "import/roster_lines.h"
#include "platform/files/file_names.h"

namespace rq {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// Where each record went: the runs of the classes and of the refusals.
struct Runs {
  const FolderNames& names;
  ImportScan& scan;
  std::unordered_map<std::string, size_t> byName;   // the class as written
  std::unordered_map<std::string, size_t> byPath;   // the upper-cased path
  size_t lastClass = kNone;  // of the last line taken
  bool lastRefused = false;

  size_t classOf(const std::string& named) {
    auto at = byName.find(named);
    if (at != byName.end()) return at->second;
    const ClassPlace place = FindClassFile(names, named);
    auto [path, added] = byPath.emplace(ToUpper(place.path), scan.classes.size());
    if (added) scan.classes.push_back({named, place, {}, 0});
    byName.emplace(named, path->second);
    return path->second;
  }
  void refused(uint64_t from, uint64_t to, int line) {
    if (lastRefused)
      scan.refused.back().to = to;
    else
      scan.refused.push_back({from, to, line});
    lastRefused = true;
  }
  void taken(const std::string& named, uint64_t from, uint64_t to, int line) {
    const size_t c = classOf(named);
    ClassLines& lines = scan.classes[c];
    if (c == lastClass)
      lines.spans.back().to = to;
    else
      lines.spans.push_back({from, to, line});
    ++lines.lines;
    lastClass = c;
    lastRefused = false;
  }
};

template <typename Lines>
void TakeBatch(const ImportTable& table, const RecordBatch& batch, Runs& runs) {
  Lines lines;
  std::string error;
  // Only a header without its columns fails, and the header has been read.
  if constexpr (std::is_same_v<Lines, CodeLines>)
    (void)ReadCodeLines(table, lines, error);
  else
    (void)ReadRosterLines(table, lines, error);
  // Each row gave a line or a refusal, in the rows' order.
  size_t used = 0;
  for (size_t i = 0; i < batch.starts.size(); ++i) {
    const int line = table.rows[i].line;
    if (used < lines.lines.size() && lines.lines[used].line == line)
      runs.taken(lines.lines[used++].classFile, batch.starts[i], batch.ends[i], line);
    else
      runs.refused(batch.starts[i], batch.ends[i], line);
  }
}

// One reading in the encoding the file is taken for. False when a byte
// shows it is not UTF-8 after all.
bool ReadThrough(const ImportFile& file, bool codes, const FolderNames& names, ImportScan& scan,
                 std::string& error) {
  scan = ImportScan{};
  error.clear();
  Runs runs{names, scan, {}, {}};
  bool header = true, valid = true;
  ReadRecords(file, {file.textFrom, file.size, 1}, [&](RecordBatch& batch) {
    if (file.encoding != TextEncoding::Windows1252 && !IsUtf8(batch.bytes)) return valid = false;
    if (!error.empty()) return true;  // only the encoding is still to be known
    size_t skip = 0;
    if (header && !batch.rows.empty()) {
      header = false;
      skip = 1;
      if (!ReadImportHeader(&batch.rows[0], scan.table, error)) return true;
      CodeLines codeLines;
      RosterLines rosterLines;
      if (!(codes ? ReadCodeLines(scan.table, codeLines, error) : ReadRosterLines(scan.table, rosterLines, error)))
        return true;
      scan.unread = codes ? codeLines.unread : rosterLines.unread;
    }
    scan.table.rows.assign(std::make_move_iterator(batch.rows.begin() + static_cast<long>(skip)),
                           std::make_move_iterator(batch.rows.end()));
    batch.starts.erase(batch.starts.begin(), batch.starts.begin() + static_cast<long>(skip));
    batch.ends.erase(batch.ends.begin(), batch.ends.begin() + static_cast<long>(skip));
    scan.rows += scan.table.rows.size();
    if (codes)
      TakeBatch<CodeLines>(scan.table, batch, runs);
    else
      TakeBatch<RosterLines>(scan.table, batch, runs);
    scan.table.rows.clear();
    return true;
  });
  // No record at all: the header's reader says the file is empty.
  if (valid && header && error.empty()) (void)ReadImportHeader(nullptr, scan.table, error);
  return valid;
}

}  // namespace

bool ScanImportFile(ImportFile& file, bool codes, const FolderNames& names, ImportScan& scan,
                    std::string& error) {
  if (!ReadThrough(file, codes, names, scan, error)) {
    if (file.encoding == TextEncoding::Utf8WithMark) {
      error = std::string("the file is ") + kMarkBeforeWindows1252 +
              ", which is not read; save it as UTF-8 or as Windows-1252";
      return false;
    }
    file.encoding = TextEncoding::Windows1252;
    ReadThrough(file, codes, names, scan, error);
  }
  return error.empty();
}

}  // namespace rq
