/*
 * Turns change lines into CSV rows under a common stamp and appends them to the data folder's
 * journal. The stamp joins the time of the change with a user and machine looked up once per run.
 * AppendJournal passes header, rows and torn-line mark to AppendLines in a single call.
 */
#include "records/journal.h"

#include <cstdlib>

#include "csv/csv.h"
#include "platform/files/kept_files.h"
#include "platform/program/user_identity.h"
#include "platform/program/local_time.h"
#include "records/utc_offset.h"

namespace rq {

namespace {

// Who works and on which machine cannot change while the program runs, and
// the login name's lookup may ask a directory server: both are asked once,
// at a run's first line, not again for each of a mass update's thousands.
struct Author {
  std::string user = LoginName();
  std::string machine = MachineName();
};

const Author& ThisRunsAuthor() {
  // Built at the first call and kept until the program ends, so the reference handed out stays
  // valid.
  static const Author author;
  return author;
}

}  // namespace

JournalStamp StampAt(std::time_t when) {
  std::tm local{}, utc{};
  LocalTimeOf(when, local);
  // The same instant is broken down both ways because the UTC offset is worked out from the two
  // together.
  gmtime_r(&when, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  const Author& author = ThisRunsAuthor();
  return JournalStamp{text + UtcOffsetText(local, utc), author.user, author.machine};
}

const std::string& JournalHeader() {
  static const std::string header = [] {
    std::string h;
    // These eleven names must keep the order of the cells in JournalRows.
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
    // Slot, field and date go out unconverted, so they must already be valid UTF-8; plain ASCII
    // is.
    AppendCsvRow(out, {stamp.time, stamp.user, stamp.machine, procedure, Utf8OfCp437(file), l.slot,
                       CsvText(l.student), l.field, l.date, Utf8OfCp437(l.oldValue),
                       Utf8OfCp437(l.newValue)});
  }
  return out;
}

std::string JournalPath(const std::string& dataFolder) {
  return (dataFolder.empty() ? std::string(".") : dataFolder) + "/" + kJournalName;
}

std::string TornLineMark(const JournalStamp& stamp) {
  return JournalRows(stamp, kJournalProcedure, kJournalName,
                     {JournalLine{"", "", "torn line", "", "", "the line above had no line end"}});
}

int AppendJournal(const std::string& dataFolder, const JournalStamp& stamp,
                  const std::string& procedure, const std::string& file,
                  const std::vector<JournalLine>& lines, SaveQueue* queue) {
  // A save that changed nothing succeeds without touching the journal.
  if (lines.empty()) return 0;
  return AppendLines(JournalPath(dataFolder), JournalHeader(), JournalRows(stamp, procedure, file, lines),
                     TornLineMark(stamp), queue);
}

}  // namespace rq
