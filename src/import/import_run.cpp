#include "import/import_run.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "attendance/roster_sort.h"
#include "csv/csv.h"
#include "import/class_store.h"
#include "import/codes_plan.h"
#include "import/import_table.h"
#include "import/new_class_notes.h"
#include "import/roster_plan.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_system.h"
#include "records/change_lines.h"

namespace rq {

namespace {

// A roster of 10,000 classes is some 30 MB; a file past this is no roster.
constexpr size_t kLargestFile = size_t{1} << 31;

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Letters(const std::string& cp437) { return Utf8OfCp437(cp437); }

// The lines of the file, grouped by the class file they name, in the order
// each class first comes.
template <typename Line>
struct ClassGroup {
  std::string named;  // as the first of its lines names it
  ClassPlace place;
  std::vector<const Line*> lines;
};

template <typename Line>
std::vector<ClassGroup<Line>> GroupByClass(const FolderNames& names, const std::vector<Line>& lines) {
  std::vector<ClassGroup<Line>> groups;
  std::map<std::string, size_t> index;  // the upper-cased path
  std::map<std::string, ClassPlace> found;  // by the name as written
  for (const Line& line : lines) {
    auto f = found.find(line.classFile);
    if (f == found.end()) f = found.emplace(line.classFile, FindClassFile(names, line.classFile)).first;
    const std::string key = ToUpper(f->second.path);
    auto at = index.find(key);
    if (at == index.end()) {
      at = index.emplace(key, groups.size()).first;
      groups.push_back({line.classFile, f->second, {}});
    }
    groups[at->second].lines.push_back(&line);
  }
  return groups;
}

// What one class, or the whole run, did: its lines of output and its counts.
struct Tally {
  std::ostringstream text;
  size_t adds = 0, changes = 0, unchanged = 0, kept = 0, refused = 0;
  size_t written = 0, skipped = 0, created = 0;

  void refusals(const std::vector<Refusal>& list) {
    for (const Refusal& r : list) text << "  refused: " << RefusalText(r) << "\n";
    refused += list.size();
  }
  void add(const Tally& t) {
    adds += t.adds, changes += t.changes, unchanged += t.unchanged, kept += t.kept;
    refused += t.refused, written += t.written, skipped += t.skipped, created += t.created;
  }
};

// Each class on one of a few threads: the writes of a district's classes
// wait on the disk one by one, and every class stands alone (its own
// lock, file and backup; the journal takes its own lock). The output
// keeps the file's order.
template <typename Group, typename Work>
void ForEachClass(const std::vector<Group>& groups, ImportIo& io, Tally& total, Work work) {
  const size_t threads = std::max<size_t>(1, std::min<size_t>(8, std::thread::hardware_concurrency()));
  std::vector<Tally> done(groups.size());
  std::vector<char> ready(groups.size(), 0);
  std::atomic<size_t> next{0};
  std::mutex m;
  std::condition_variable readyNow;
  auto worker = [&] {
    for (size_t i; (i = next.fetch_add(1)) < groups.size();) {
      work(groups[i], done[i]);
      std::lock_guard<std::mutex> hold(m);
      ready[i] = 1;
      readyNow.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads && t < groups.size(); ++t) pool.emplace_back(worker);
  std::thread last(worker);
  // Each class's lines go out as soon as those before it have.
  for (size_t i = 0; i < groups.size(); ++i) {
    {
      std::unique_lock<std::mutex> hold(m);
      readyNow.wait(hold, [&] { return ready[i] != 0; });
    }
    io.out << done[i].text.str();
    total.add(done[i]);
    done[i].text = std::ostringstream();
  }
  last.join();
  for (std::thread& t : pool) t.join();
}

std::string ClassHead(const std::string& named, const std::string& note) {
  return ShownText(named) + (note.empty() ? "" : " (" + note + ")") + ": ";
}

// One class whose lines cannot be used at all.
template <typename Line>
void RefuseClass(Tally& report, const ClassGroup<Line>& group, const std::string& why) {
  report.text << ShownText(group.named) << ": " << why << "\n";
  std::vector<Refusal> list;
  for (const Line* line : group.lines) list.push_back({line->line, 0, "", ShownText(group.named) + " " + why});
  report.refused += list.size();
  for (const Refusal& r : list) report.text << "  refused: " << RefusalText(r) << "\n";
}

void Preface(Tally& report, const ImportOptions& options, const ImportTable& table,
             const std::vector<std::string>& unread) {
  report.text << "rq_import: " << ShownText(options.file) << " read as "
              << TextEncodingName(table.encoding) << ", " << Plural(table.rows.size(), "line", "lines")
              << " after the header\n";
  if (!unread.empty()) {
    report.text << "rq_import: columns not read:";
    for (size_t i = 0; i < unread.size(); ++i) report.text << (i ? ", " : " ") << ShownText(unread[i]);
    report.text << "\n";
  }
}

// The journal lines of a student the roster adds or changes: the record as
// it was in its old slot against the record now in its new one.
std::vector<JournalLine> RosterJournal(const RosterClassPlan& plan, const ClassRosterTable& before,
                                       const std::vector<const RosterLine*>& lines) {
  std::vector<JournalLine> out;
  const SchoolCalendarTable noDays{};
  auto add = [&](const StudentPlan& s, bool isNew) {
    // The lines are in the file's order: found by their number.
    const auto at = std::lower_bound(lines.begin(), lines.end(), s.line,
                                     [](const RosterLine* l, int n) { return l->line < n; });
    if (at == lines.end() || (*at)->line != s.line) return;
    const RosterLine* line = *at;
    int now = 0;
    for (int slot = 1; slot <= kRosterSlots && !now; ++slot)
      if (plan.after[slot].inUse() && SameStudent(plan.after[slot], line->last(), line->first())) now = slot;
    if (!now) return;
    int was = 0;
    for (int slot = 1; slot <= kRosterSlots && !was && !isNew; ++slot)
      if (before[slot].inUse() && SameStudent(before[slot], line->last(), line->first())) was = slot;
    const StudentRecord old = was ? before[was] : BlankStudent();
    std::vector<JournalLine> l = StudentChangeLines(now, old, plan.after[now], noDays);
    out.insert(out.end(), l.begin(), l.end());
  };
  for (const StudentPlan& s : plan.adds) add(s, true);
  for (const StudentPlan& s : plan.changes) add(s, false);
  return out;
}

void ShowRosterPlan(Tally& report, const std::string& head, const RosterClassPlan& plan) {
  report.text << head << plan.adds.size() << " to add, " << plan.changes.size() << " to change, "
              << plan.unchanged << " unchanged, " << plan.kept.size() << " not in the file (kept)";
  if (!plan.refused.empty()) report.text << ", " << Plural(plan.refused.size(), "line refused", "lines refused");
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
  report.refusals(plan.refused);
  report.adds += plan.adds.size();
  report.changes += plan.changes.size();
  report.unchanged += static_cast<size_t>(plan.unchanged);
  report.kept += plan.kept.size();
}

// The master calendar new classes are made from.
struct MasterCalendar {
  std::string name, bytes;
  SchoolCalendarTable table{};
};

bool ReadMasterCalendar(const ImportOptions& options, MasterCalendar& master, std::string& error) {
  master.name = options.calendar;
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

void RosterClass(Tally& report, const ImportOptions& options, const FolderNames& names,
                 const MasterCalendar* master, const ClassGroup<RosterLine>& group) {
  const std::string& path = group.place.path;
  bool create = false;
  if (!group.place.exists) {
    if (!master) return RefuseClass(report, group, "is no class file of the data folder; --calendar NAME.CAL creates it");
    if (!IsNewClassName(BaseName(path)))
      return RefuseClass(report, group, "is no name for a new class (1 to 8 letters, digits or _, then the grade code)");
    create = true;
  }
  // A class to be made is locked by its name, so two runs making it take
  // turns and the second finds it made.
  FileLock lock;
  if (options.apply &&
      (create ? lock.lockName(path) : LockListedClass(lock, path)) == FileLock::Result::InUse) {
    report.text << ShownText(group.named) << ": skipped:" << kFileInUse << "\n";
    ++report.skipped;
    report.refused += group.lines.size();
    return;
  }
  auto before = std::make_unique<ClassRosterTable>();
  if (create) {
    *before = NewClassRoster(master->table);
  } else if (std::string why = LoadClassForImport(path, *before); !why.empty()) {
    return RefuseClass(report, group, why);
  }
  RosterClassPlan plan = PlanRosterClass(group.lines, *before);
  const std::string shownName = create ? ShownText(BaseName(NewFileName(path))) : ShownText(BaseName(path));
  ShowRosterPlan(report, ClassHead(shownName, create ? "new, from " + ShownText(master->name) : ""), plan);
  if (!options.apply || !plan.changesClass()) return;
  SortRoster(plan.after);
  const std::vector<JournalLine> lines = RosterJournal(plan, *before, group.lines);
  const std::string failed = create ? CreateImportedClass(names, path, master->bytes, plan.after, lines)
                                    : SaveImportedClass(path, plan.after, lines);
  if (!failed.empty()) {
    report.text << "  " << failed << "\n";
    ++report.skipped;
    return;
  }
  ++(create ? report.created : report.written);
}

void CodesClass(Tally& report, const ImportOptions& options, const ClassGroup<CodeLine>& group) {
  const std::string& path = group.place.path;
  if (!group.place.exists) return RefuseClass(report, group, "is no class file of the data folder");
  FileLock lock;
  if (options.apply && LockListedClass(lock, path) == FileLock::Result::InUse) {
    report.text << ShownText(group.named) << ": skipped:" << kFileInUse << "\n";
    ++report.skipped;
    report.refused += group.lines.size();
    return;
  }
  auto before = std::make_unique<ClassRosterTable>();
  if (std::string why = LoadClassForImport(path, *before); !why.empty()) return RefuseClass(report, group, why);
  auto calendar = std::make_unique<SchoolCalendarTable>();
  const std::string calendarPath = ClassCalendarName(path);
  if (LoadCalendarFile(calendarPath, *calendar).result != LoadResult::Read)
    return RefuseClass(report, group, "has no readable class calendar " + ShownText(BaseName(calendarPath)));
  const CodesClassPlan plan = PlanCodesClass(group.lines, *before, *calendar);
  report.text << ClassHead(ShownText(BaseName(path)), "") << plan.changes.size() << " days to change, "
              << plan.unchanged << " unchanged";
  if (!plan.refused.empty()) report.text << ", " << Plural(plan.refused.size(), "line refused", "lines refused");
  report.text << "\n";
  for (const CodeChange& c : plan.changes)
    report.text << "  change: " << Letters(c.name) << " " << c.isoDate << " (line " << c.line << "): \""
                << Letters(std::string(1, c.before)) << "\" -> \"" << Letters(std::string(1, c.after)) << "\"\n";
  report.refusals(plan.refused);
  report.changes += plan.changes.size();
  report.unchanged += static_cast<size_t>(plan.unchanged);
  if (!options.apply || !plan.changesClass()) return;
  std::vector<JournalLine> lines;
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

int RunImport(const ImportOptions& options, ImportIo& io) {
  auto fail = [&](const std::string& why) {
    io.err << "rq_import: " << why << "\n";
    return kImportFailed;
  };
  const FileFacts data = FactsOf(options.dataFolder);
  if (data.error != 0)
    return fail("no data folder " + ShownText(options.dataFolder) + ": " + std::strerror(data.error));
  if (!data.folder) return fail(ShownText(options.dataFolder) + " is not a folder");
  for (const std::string& name : FinishCutOffCreations(options.dataFolder))
    io.out << "rq_import: " << ShownText(name) << ", cut off by a stop while it was made, completed from its note\n";
  std::string bytes;
  if (!ReadWholeFile(options.file, bytes, kLargestFile))
    return fail("cannot read " + ShownText(options.file) + " (missing, or not an ordinary file)");
  if (bytes.size() >= kLargestFile) return fail(ShownText(options.file) + " is too large for a CSV file of this district");
  ImportTable table;
  std::string error;
  if (!ReadImportTable(bytes, table, error)) return fail(ShownText(options.file) + ": " + error);
  bytes.clear();
  bytes.shrink_to_fit();

  Tally total;
  if (options.attendance) {
    CodeLines lines;
    if (!ReadCodeLines(table, lines, error)) return fail(ShownText(options.file) + ": " + error);
    Preface(total, options, table, lines.unread);
    table.rows = {};  // the lines hold all they need of their rows
    if (!lines.refused.empty()) total.text << "Lines refused as they were read:\n";
    total.refusals(lines.refused);
    io.out << total.text.str();
    total.text = std::ostringstream();
    const FolderNames names = ReadFolderNames(options.dataFolder);
    ForEachClass(GroupByClass(names, lines.lines), io, total,
                 [&](const ClassGroup<CodeLine>& group, Tally& t) { CodesClass(t, options, group); });
    return Closing(total, io, options.apply, true);
  }

  RosterLines lines;
  if (!ReadRosterLines(table, lines, error)) return fail(ShownText(options.file) + ": " + error);
  std::unique_ptr<MasterCalendar> master;
  if (!options.calendar.empty()) {
    master = std::make_unique<MasterCalendar>();
    if (!ReadMasterCalendar(options, *master, error)) return fail(error);
  }
  Preface(total, options, table, lines.unread);
  table.rows = {};
  if (!lines.refused.empty()) total.text << "Lines refused as they were read:\n";
  total.refusals(lines.refused);
  io.out << total.text.str();
  total.text = std::ostringstream();
  const FolderNames names = ReadFolderNames(options.dataFolder);
  ForEachClass(GroupByClass(names, lines.lines), io, total, [&](const ClassGroup<RosterLine>& group, Tally& t) {
    RosterClass(t, options, names, master.get(), group);
  });
  return Closing(total, io, options.apply, false);
}

}  // namespace rq
