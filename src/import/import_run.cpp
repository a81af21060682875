/*
 * Carries out one import, from the check of the data folder to the closing counts and the exit
 * status. RunImport scans the CSV file for the spans where each class's lines lie, then has
 * RosterClass or CodesClass read those spans again, plan the class against its file, report the
 * plan and, with --apply, save it. A class's text and counts gather in the Tally it is handed, and
 * Closing turns the totals into the status. The lock has to come before the load, so that what is
 * saved rests on the roster as it stood under the lock.
 */
#include "import/import_run.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>

#include "attendance/roster_sort.h"
#include "csv/csv.h"
#include "import/class_store.h"
#include "import/class_turns.h"
#include "import/codes_plan.h"
#include "import/import_file.h"
#include "import/import_scan.h"
#include "import/new_class_notes.h"
#include "import/roster_plan.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_system.h"
#include "records/change_lines.h"

namespace rq {

namespace {

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Letters(const std::string& cp437) { return Utf8OfCp437(cp437); }

// The lines of a batch of rows. Only a header without its columns fails,
// and the first reading of the file has stopped the run for that.
void ReadLines(const ImportTable& table, CodeLines& lines, std::string& error) {
  (void)ReadCodeLines(table, lines, error);
}
void ReadLines(const ImportTable& table, RosterLines& lines, std::string& error) {
  (void)ReadRosterLines(table, lines, error);
}

// The lines of one class, read again from the file in batches, each to
// take; between batches the class's text may go out.
template <typename Lines, typename Take>
void ForEachLine(const ImportFile& file, const ImportTable& header, const ClassLines& group,
                 Tally& report, Take take) {
  ImportTable table;
  table.header = header.header;
  for (const RecordSpan& span : group.spans)
    ReadRecords(file, span, [&](RecordBatch& batch) {
      table.rows = std::move(batch.rows);
      Lines lines;
      std::string error;
      ReadLines(table, lines, error);
      // Only lines that could be read go to take. Those refused in reading are passed over here:
      // sayRead in RunImport reports them from the spans in scan.refused.
      for (const auto& line : lines.lines) take(line);
      report.spill();
      return true;
    });
}

// What one class's run needs of the whole: the options, the file and its header.
struct RunFile {
  const ImportOptions& options;
  const ImportFile& file;
  const ImportTable& header;
};

std::string ClassHead(const std::string& named, const std::string& note) {
  return ShownText(named) + (note.empty() ? "" : " (" + note + ")") + ": ";
}

// One class whose lines cannot be used at all.
template <typename Lines>
void RefuseClass(Tally& report, const RunFile& run, const ClassLines& group, const std::string& why) {
  report.text << ShownText(group.named) << ": " << why << "\n";
  const std::string reason = ShownText(group.named) + " " + why;
  ForEachLine<Lines>(run.file, run.header, group, report,
                     [&](const auto& line) { report.refusal({line.line, 0, "", reason}); });
}

// The refusals after a class's heading, which counted them: those held, or
// all of them again from a second plan that says each as it comes.
template <typename Lines, typename MakePlanner>
void SayRefusals(Tally& report, const RunFile& run, const ClassLines& group, const ClassRefusals& refused,
                 MakePlanner make) {
  // Refusals that were all held are said from memory. Otherwise a second planner takes the same
  // lines in the same order against the same roster, and so meets the same refusals; say is set
  // before the first line, or the early ones would be missed. Only its refusals are wanted, so
  // finish is not called.
  if (refused.whole()) return report.refusals(refused.held);
  auto again = make();
  again->plan.refused.say = [&](const Refusal& r) { report.refusal(r); };
  ForEachLine<Lines>(run.file, run.header, group, report, [&](const auto& line) { again->take(line); });
}

// To be called after the scan: file.encoding starts out as UTF-8 and holds only as far as the file
// has been read.
void Preface(Tally& report, const ImportOptions& options, const ImportFile& file, const ImportScan& scan) {
  report.text << "rq_import: " << ShownText(options.file) << " read as "
              << TextEncodingName(file.encoding) << ", " << Plural(scan.rows, "line", "lines")
              << " after the header\n";
  if (!scan.unread.empty()) {
    report.text << "rq_import: columns not read:";
    for (size_t i = 0; i < scan.unread.size(); ++i) report.text << (i ? ", " : " ") << ShownText(scan.unread[i]);
    report.text << "\n";
  }
}

// The journal lines of a student the roster adds or changes: the record as
// it was in its old slot against the record now in its new one.
std::vector<JournalLine> RosterJournal(const RosterClassPlan& plan, const ClassRosterTable& before) {
  std::vector<JournalLine> out;
  const SchoolCalendarTable noDays{};
  auto add = [&](const StudentPlan& s, bool isNew) {
    int now = 0;
    for (int slot = 1; slot <= kRosterSlots && !now; ++slot)
      if (plan.after[slot].inUse() && SameStudent(plan.after[slot], s.last, s.first)) now = slot;
    if (!now) return;
    int was = 0;
    // The old slot is looked up apart from the new one because sorting moves students: when one
    // added name sorts ahead of a student in slot 5, the record in before[5] is compared with the
    // one in after[6], and slot 6 is the one passed on. An added student skips the search and is
    // compared with a blank record.
    for (int slot = 1; slot <= kRosterSlots && !was && !isNew; ++slot)
      if (before[slot].inUse() && SameStudent(before[slot], s.last, s.first)) was = slot;
    const StudentRecord old = was ? before[was] : BlankStudent();
    std::vector<JournalLine> l = StudentChangeLines(now, old, plan.after[now], noDays);
    out.insert(out.end(), l.begin(), l.end());
  };
  for (const StudentPlan& s : plan.adds) add(s, true);
  for (const StudentPlan& s : plan.changes) add(s, false);
  return out;
}

// Besides printing, this adds the plan to the run's totals, so it is called once per class.
// Refused lines are only counted in the heading; SayRefusals names them.
void ShowRosterPlan(Tally& report, const std::string& head, const RosterClassPlan& plan) {
  report.text << head << plan.adds.size() << " to add, " << plan.changes.size() << " to change, "
              << plan.unchanged << " unchanged, " << plan.kept.size() << " not in the file (kept)";
  if (plan.refused.count) report.text << ", " << Plural(plan.refused.count, "line refused", "lines refused");
  report.text << "\n";
  for (const StudentPlan& s : plan.adds) report.text << "  add: " << Letters(s.name) << " (line " << s.line << ")\n";
  for (const StudentPlan& s : plan.changes) {
    report.text << "  change: " << Letters(s.name) << " (line " << s.line << "):";
    for (size_t i = 0; i < s.changes.size(); ++i) {
      const FieldChange& c = s.changes[i];
      const char* field = c.field == kPhonePrefixField ? "phone prefix"
                          : c.field == kPhoneNumberField ? "phone number" : RosterFieldName(c.field);
      report.text << (i ? ";" : "") << " " << field << " " << Quoted(c.before) << " -> " << Quoted(c.after);
    }
    report.text << "\n";
  }
  for (const std::string& k : plan.kept) report.text << "  kept, not in the file: " << Letters(k) << "\n";
  report.adds += plan.adds.size();
  report.changes += plan.changes.size();
  report.unchanged += static_cast<size_t>(plan.unchanged);
  report.kept += plan.kept.size();
}

// The master calendar new classes are made from.
struct MasterCalendar {
  // The file is kept in both forms: bytes are handed to CreateImportedClass when a class is made,
  // and table, decoded from them, gives NewClassRoster the roster the plan starts from.
  std::string name, bytes;
  SchoolCalendarTable table{};
};

bool ReadMasterCalendar(const ImportOptions& options, MasterCalendar& master, std::string& error) {
  master.name = options.calendar;
  // A bare name is looked for in the data folder, one with a folder of its own is taken as it
  // stands: with data folder DATA, FALL.CAL becomes DATA/FALL.CAL, while OTHER/FALL.CAL stays.
  std::string path = DirName(options.calendar).empty()
                         ? (options.dataFolder == "." ? options.calendar
                                                      : options.dataFolder + "/" + options.calendar)
                         : options.calendar;
  path = ResolveName(path);
  if (!MaskMatches("*.CAL", BaseName(path))) {
    error = "--calendar names a master calendar, NAME.CAL, not " + ShownText(options.calendar);
    return false;
  }
  if (!ReadExistingFile(path, master.bytes, kCalendarFileBytes)) {
    error = "no master calendar " + ShownText(path);
    return false;
  }
  if (master.bytes.size() % CalendarEntry::kSize != 0) {
    error = "the master calendar " + ShownText(path) + " is damaged (not whole records)";
    return false;
  }
  DecodeCalendar(master.bytes, master.table);
  return true;
}

void RosterClass(Tally& report, const RunFile& run, const FolderNames& names, const MasterCalendar* master,
                 const ClassLines& group) {
  const ImportOptions& options = run.options;
  const std::string& path = group.place.path;
  bool create = false;
  if (!group.place.exists) {
    if (!master)
      return RefuseClass<RosterLines>(report, run, group,
                                      "is no class file of the data folder; --calendar NAME.CAL creates it");
    if (!IsNewClassName(BaseName(path)))
      return RefuseClass<RosterLines>(
          report, run, group, "is no name for a new class (1 to 8 letters, digits or _, then the grade code)");
    create = true;
  }
  // A class to be made is locked by its name, so two runs making it take
  // turns and the second finds it made.
  FileLock lock;
  // A preview takes no lock. With --apply the lock is asked for before the roster is loaded, and
  // the object lives until the function returns, so planning and saving both come after it.
  if (options.apply &&
      (create ? lock.lockNewName(path) : LockListedClass(lock, path)) == FileLock::Result::InUse) {
    report.text << ShownText(group.named) << ": skipped:" << kFileInUse << "\n";
    ++report.skipped;
    // None of the class's lines were used, so all of them count as refused: a class of 30 lines
    // that is in use adds 30 to refused and 1 to skipped.
    report.refused += group.lines;
    return;
  }
  auto before = std::make_unique<ClassRosterTable>();
  if (create) {
    *before = NewClassRoster(master->table);
  } else if (std::string why = LoadClassForImport(path, *before); !why.empty()) {
    return RefuseClass<RosterLines>(report, run, group, why);
  }
  auto planner = std::make_unique<RosterPlanner>(*before, group.lines);
  ForEachLine<RosterLines>(run.file, run.header, group, report,
                           [&](const RosterLine& line) { planner->take(line); });
  planner->finish();
  RosterClassPlan& plan = planner->plan;
  const std::string shownName = create ? ShownText(BaseName(NewFileName(path))) : ShownText(BaseName(path));
  ShowRosterPlan(report, ClassHead(shownName, create ? "new, from " + ShownText(master->name) : ""), plan);
  SayRefusals<RosterLines>(report, run, group, plan.refused,
                           [&] { return std::make_unique<RosterPlanner>(*before, group.lines); });
  // Everything up to here only reads and reports. A preview ends at this point, and so does a
  // class with nothing to change, which is not saved again.
  if (!options.apply || !plan.changesClass()) return;
  // Sorting comes before the journal, since RosterJournal looks up the slot each student ends up
  // in.
  SortRoster(plan.after);
  const std::vector<JournalLine> lines = RosterJournal(plan, *before);
  const std::string failed = create ? CreateImportedClass(names, path, master->bytes, plan.after, lines)
                                    : SaveImportedClass(path, plan.after, lines);
  if (!failed.empty()) {
    report.text << "  " << failed << "\n";
    ++report.skipped;
    return;
  }
  ++(create ? report.created : report.written);
}

// Unlike RosterClass, this never makes a class: without a class file, or without a readable class
// calendar, its lines are refused as a whole.
void CodesClass(Tally& report, const RunFile& run, const ClassLines& group) {
  const ImportOptions& options = run.options;
  const std::string& path = group.place.path;
  if (!group.place.exists) return RefuseClass<CodeLines>(report, run, group, "is no class file of the data folder");
  FileLock lock;
  if (options.apply && LockListedClass(lock, path) == FileLock::Result::InUse) {
    report.text << ShownText(group.named) << ": skipped:" << kFileInUse << "\n";
    ++report.skipped;
    report.refused += group.lines;
    return;
  }
  // CodesPlanner keeps a reference to this roster, so it must outlive the planner and stay as
  // loaded. The second planner in SayRefusals starts from it too, and the journal below compares
  // it with plan.after.
  auto before = std::make_unique<ClassRosterTable>();
  if (std::string why = LoadClassForImport(path, *before); !why.empty())
    return RefuseClass<CodeLines>(report, run, group, why);
  auto calendar = std::make_unique<SchoolCalendarTable>();
  const std::string calendarPath = ClassCalendarName(path);
  if (LoadCalendarFile(calendarPath, *calendar).result != LoadResult::Read)
    return RefuseClass<CodeLines>(report, run, group,
                                  "has no readable class calendar " + ShownText(BaseName(calendarPath)));
  auto planner = std::make_unique<CodesPlanner>(*before, *calendar, group.lines);
  ForEachLine<CodeLines>(run.file, run.header, group, report, [&](const CodeLine& line) { planner->take(line); });
  planner->finish();
  const CodesClassPlan& plan = planner->plan;
  report.text << ClassHead(ShownText(BaseName(path)), "") << plan.changes.size() << " days to change, "
              << plan.unchanged << " unchanged";
  if (plan.refused.count) report.text << ", " << Plural(plan.refused.count, "line refused", "lines refused");
  report.text << "\n";
  for (const CodeChange& c : plan.changes)
    report.text << "  change: " << Letters(c.name) << " " << c.isoDate << " (line " << c.line << "): \""
                << Letters(std::string(1, c.before)) << "\" -> \"" << Letters(std::string(1, c.after)) << "\"\n";
  SayRefusals<CodeLines>(report, run, group, plan.refused,
                         [&] { return std::make_unique<CodesPlanner>(*before, *calendar, group.lines); });
  // These are days, where ShowRosterPlan counts students; Closing words the total to match. They
  // are added before the return below, so a preview shows the same totals.
  report.changes += plan.changes.size();
  report.unchanged += static_cast<size_t>(plan.unchanged);
  if (!options.apply || !plan.changesClass()) return;
  std::vector<JournalLine> lines;
  // Nothing is sorted on this path, so the two tables are compared slot by slot, without the
  // search by name in RosterJournal. The journal comes from the records and not from plan.changes:
  // a student with three changed days is compared once, and an untouched slot is passed over.
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if ((*before)[slot] == plan.after[slot]) continue;
    std::vector<JournalLine> l = StudentChangeLines(slot, (*before)[slot], plan.after[slot], *calendar);
    lines.insert(lines.end(), l.begin(), l.end());
  }
  if (std::string failed = SaveImportedClass(path, plan.after, lines); !failed.empty()) {
    report.text << "  " << failed << "\n";
    ++report.skipped;
    return;
  }
  ++report.written;
}

// The status rests on refused and skipped alone: 40 changes with one refused line still return
// kImportRefused, in a preview as with --apply.
int Closing(Tally& report, ImportIo& io, bool apply, bool codes) {
  report.text << "rq_import: ";
  if (!codes) report.text << report.adds << " to add, ";
  report.text << report.changes << (codes ? " days to change, " : " to change, ") << report.unchanged
              << " unchanged, ";
  if (!codes) report.text << report.kept << " not in the file (kept), ";
  report.text << Plural(report.refused, "line refused", "lines refused") << "\n";
  if (apply) {
    report.text << "rq_import: " << Plural(report.written, "class written", "classes written");
    if (!codes) report.text << ", " << report.created << " created";
    report.text << ", " << report.skipped << " skipped\n";
  } else {
    report.text << "rq_import: nothing written (a preview); --apply writes it\n";
  }
  io.out << report.text.str();
  return report.refused > 0 || report.skipped > 0 ? kImportRefused : kImportDone;
}

}  // namespace

// The data folder, the CSV file, its header and the master calendar are tried before the first
// class is taken up; a failure in one of them returns kImportFailed with the reason on io.err.
int RunImport(const ImportOptions& options, ImportIo& io) {
  auto fail = [&](const std::string& why) {
    io.err << "rq_import: " << why << "\n";
    return kImportFailed;
  };
  const FileFacts data = FactsOf(options.dataFolder);
  if (data.error != 0)
    return fail("no data folder " + ShownText(options.dataFolder) + ": " + std::strerror(data.error));
  if (!data.folder) return fail(ShownText(options.dataFolder) + " is not a folder");
  // This comes before ReadFolderNames, so that a class completed here can be among the names the
  // scan is given. It does not wait for --apply.
  for (const std::string& name : FinishCutOffCreations(options.dataFolder))
    io.out << "rq_import: " << ShownText(name) << ", cut off by a stop while it was made, completed from its note\n";
  // The file is read through once for its header and where each class's
  // lines lie, then each class's lines again: never the whole file at once.
  ImportFile file;
  std::string error;
  if (!OpenImportFile(options.file, ShownText(options.file), file, error)) return fail(error);
  const FolderNames names = ReadFolderNames(options.dataFolder);
  ImportScan scan;
  // OpenImportFile names the file in its reason; here the name is put in front of the scan's.
  if (!ScanImportFile(file, options.attendance, names, scan, error))
    return fail(ShownText(options.file) + ": " + error);
  std::unique_ptr<MasterCalendar> master;
  if (!options.attendance && !options.calendar.empty()) {
    master = std::make_unique<MasterCalendar>();
    if (!ReadMasterCalendar(options, *master, error)) return fail(error);
  }

  Tally total;
  Preface(total, options, file, scan);
  if (!scan.refused.empty()) total.text << "Lines refused as they were read:\n";
  io.out << total.text.str();
  // str() copies the text and leaves it in the stream, so a new stream takes its place; otherwise
  // the preface would be printed again with the next piece.
  total.text = std::ostringstream();
  // The argument is passed for its type alone, CodeLines or RosterLines, which picks the ReadLines
  // to call. read is made anew for each batch, so the refusals of one batch are not said again
  // with the next.
  auto sayRead = [&](auto lines) {
    ImportTable table;
    table.header = scan.table.header;
    for (const RecordSpan& span : scan.refused)
      ReadRecords(file, span, [&](RecordBatch& batch) {
        table.rows = std::move(batch.rows);
        decltype(lines) read;
        ReadLines(table, read, error);
        total.refusals(read.refused);
        io.out << total.text.str();
        total.text = std::ostringstream();
        return true;
      });
  };
  const RunFile run{options, file, scan.table};
  if (options.attendance) {
    sayRead(CodeLines{});
    // A class writes to the Tally it is given, not to total or io.out, which leaves the printing
    // and the summing to ForEachClass.
    ForEachClass(scan.classes, io.out, total,
                 [&](const ClassLines& group, Tally& t) { CodesClass(t, run, group); });
    return Closing(total, io, options.apply, true);
  }
  sayRead(RosterLines{});
  ForEachClass(scan.classes, io.out, total, [&](const ClassLines& group, Tally& t) {
    RosterClass(t, run, names, master.get(), group);
  });
  return Closing(total, io, options.apply, false);
}

}  // namespace rq
