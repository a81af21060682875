#include "records/journal.h"

#include <cstdlib>

#include "csv/csv.h"
#include "platform/kept_files.h"
#include "platform/user_identity.h"

namespace rq {

JournalStamp StampAt(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  // strftime writes the offset as +0100; ISO 8601's extended form is +01:00.
  const std::string written = text;
  const size_t minutes = written.size() - 2;
  std::string time = written.substr(0, minutes) + ":" + written.substr(minutes);
  return JournalStamp{time, LoginName(), MachineName()};
}

const std::string& JournalHeader() {
  static const std::string header = [] {
    std::string h;
    AppendCsvRow(h, {"time", "user", "machine", "procedure", "file", "slot", "student", "field", "date",
                     "old", "new"});
    return h;
  }();
  return header;
}

std::string JournalRows(const JournalStamp& stamp, const std::string& procedure,
                        const std::string& file, const std::vector<JournalLine>& lines) {
  std::string out;
  for (const JournalLine& l : lines) {
    AppendCsvRow(out, {stamp.time, stamp.user, stamp.machine, procedure, Utf8OfCp437(file), l.slot,
                       CsvText(l.student), l.field, l.date, Utf8OfCp437(l.oldValue),
                       Utf8OfCp437(l.newValue)});
  }
  return out;
}

std::string JournalPath(const std::string& dataFolder) {
  return (dataFolder.empty() ? std::string(".") : dataFolder) + "/" + kJournalName;
}

int AppendJournal(const std::string& dataFolder, const JournalStamp& stamp,
                  const std::string& procedure, const std::string& file,
                  const std::vector<JournalLine>& lines) {
  if (lines.empty()) return 0;
  return AppendLines(JournalPath(dataFolder), JournalHeader(), JournalRows(stamp, procedure, file, lines));
}

}  // namespace rq
