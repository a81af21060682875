/*
 * Runs the restore menu as two nested loops: the outer one picks a file name, the inner one picks
 * a copy of it and asks before restoring. RestoreFiles does the work and writes its report to
 * string streams, from which the messages shown here are made. ESC in the inner list leads back to
 * the names, and in the outer one ends the procedure.
 */
#include "file_procedures/restore_from_backup.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/files/file_reading.h"
#include "records/backup_copies.h"
#include "records/restore.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_picker.h"

namespace rq {

namespace {

// Pads with blanks or cuts, so the columns of a list line up whatever the text's length.
std::string Fit(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string NameLine(const std::string& name, size_t copies) {
  return " " + Fit(name, 14) + Fit(std::to_string(copies) + (copies == 1 ? " copy" : " copies"), 10) +
         (FileExists(name) ? "          " : " (erased) ");
}

std::string CopyLine(const BackupCopy& copy) {
  std::string students;
  // A negative count stands for a number not known: the column then stays blank rather than
  // showing a figure.
  if (copy.students >= 0)
    students = std::to_string(copy.students) + (copy.students == 1 ? " student" : " students");
  return " " + Fit(CopyTimeText(copy.folder), 21) + Fit(students, 13);
}

// The first line a stream holds, its program name taken off, as a message.
std::string FirstLine(const std::string& text) {
  // Without a line end, find gives npos and substr takes the whole text.
  std::string line = text.substr(0, text.find('\n'));
  const std::string prefix = "rq_restore: ";
  if (line.compare(0, prefix.size(), prefix) == 0) line.erase(0, prefix.size());
  return " " + line.substr(0, 76) + " ";
}

// The copies of one file, until one is restored or the user goes back to
// the names.
void RestoreOneOf(const std::string& name) {
  const std::vector<BackupCopy> copies = CopiesOf(".", name);
  std::vector<std::string> lines;
  for (const BackupCopy& c : copies) lines.push_back(CopyLine(c));
  for (;;) {
    ClearScreen();
    TitleBox(" Copies of " + name + " ");
    EscBox(" Press ESC to QUIT ");
    PickResult pick = PickFromList(lines, ListPickerLayout{5, 16, 0});
    if (!pick.chosen()) return;
    // The picker counts from 1 and the vector from 0. The lines were built in the order of copies,
    // so item 1 is copies[0]; sorting one without the other would restore the wrong copy.
    const BackupCopy& copy = copies[static_cast<size_t>(pick.item - 1)];
    ClearScreen();
    const std::string question = " Restore " + name + " from " + CopyTimeText(copy.folder) + "? ";
    YesNoResult yes = ReadYesNo(CentredColumn(question.size() + 1), 12, question, Offered::No);
    ClearScreen();
    // ESC counts as No whatever the answer field held, and the list of copies comes back.
    if (!yes.yes || yes.lastKey == key::Esc) continue;
    RestoreOptions options;
    options.day = copy.folder;
    // Limits the restore to the picked name; the folder of the copy may hold other files.
    options.files = {name};
    std::ostringstream out, err;
    if (RestoreFiles(options, out, err) != kRestoreDone) {
      MessageCentred(FirstLine(err.str()));
      continue;
    }
    // One line for the file, one more for a class calendar that came with it.
    const std::string said = out.str();
    // One line "a\n" has its line end at 1, and 2 < 2 is false; "a\nb\n" has size 4, and 2 < 4
    // tells of a second line.
    const bool withCalendar = said.find('\n') + 1 < said.size();
    MessageCentred(" Restored " + name + (withCalendar ? " and its calendar" : "") + " from " +
                   CopyTimeText(copy.folder) + " ");
    return;
  }
}

}  // namespace

void RestoreFromBackup() {
  for (;;) {
    // Read again on each pass, so a file just restored loses its "(erased)" mark and the counts
    // are current.
    const std::vector<std::string> names = BackedUpNames(".");
    ClearScreen();
    if (names.empty()) {
      MessageCentred(" No backups found ");
      return;
    }
    std::vector<std::string> lines;
    for (const std::string& n : names) lines.push_back(NameLine(n, CopiesOf(".", n).size()));
    TitleBox(" Restore which file from its backups ");
    EscBox(" Press ESC to QUIT ");
    PickResult pick = PickFromList(lines, ListPickerLayout{5, 16, 0});
    if (!pick.chosen()) {
      ClearScreen();
      return;
    }
    RestoreOneOf(names[static_cast<size_t>(pick.item - 1)]);
  }
}

}  // namespace rq
