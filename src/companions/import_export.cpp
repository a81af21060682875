#include "companions/import_export.h"

#include <sstream>

#include "export/export_run.h"
#include "import/import_run.h"
#include "platform/console/keys.h"
#include "platform/files/file_names.h"
#include "platform/files/folders.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/file_browser.h"
#include "ui/list_view.h"

namespace rq {

namespace {

// A file picked in the browser, which may wander off to other folders: the
// working folder is the data folder again afterwards. Empty on Esc.
std::string PickFile(const std::string& title, const std::string& mask, const std::string& data) {
  ClearScreen();
  TitleBox(title);
  EscBox(" Press ESC to QUIT ");
  const BrowseResult r = BrowseFiles(mask);
  ReturnToDirectory(data);
  ClearScreen();
  if (!r.chosen) return "";
  // A file of the data folder by its bare name, as the preview then says it.
  return DirName(r.path) == data ? BaseName(r.path) : r.path;
}

// What a run wrote, in a scrolling list under its title; the key that
// closed it.
int ShowRunText(const std::string& title, const std::string& text) {
  ClearScreen();
  TitleBox(title);
  WriteCentred(24, " Arrows, PgUp and PgDn scroll - ESC when done ", StandardAttr());
  return ShowListView(TextLines(text, 78), 1, 4, 80, 22);
}

// The last line a run wrote, as a message (its end cut off where it is
// wider than the screen).
void SayLastLine(const std::string& text) {
  std::vector<std::string> lines = TextLines(text, std::string::npos);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (!lines.empty()) MessageCentred(" " + lines.back().substr(0, 76) + " ");
}

}  // namespace

std::vector<std::string> TextLines(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Broken at the last space that fits, and gone on with an indent; a
    // word wider than the line is cut.
    while (line.size() > width) {
      size_t cut = line.rfind(' ', width);
      if (cut == std::string::npos || cut < width / 2) cut = width;
      lines.push_back(line.substr(0, cut));
      line = "    " + line.substr(line.find_first_not_of(' ', cut) == std::string::npos
                                     ? line.size()
                                     : line.find_first_not_of(' ', cut));
    }
    lines.push_back(line);
  }
  return lines;
}

std::string DefaultExportFolder(const std::string& dataFolder) {
  return JoinPath(DirName(dataFolder), BaseName(dataFolder) + "_EXPORT");
}

void ImportFromMenu(ImportKind kind) {
  const std::string data = WorkingDirectory();
  const bool roster = kind == ImportKind::Roster;
  const std::string title = roster ? " Import Roster " : " Import Attendance ";
  for (;;) {
    ImportOptions options;
    options.dataFolder = data;
    options.attendance = !roster;
    options.file = PickFile(title + "- the CSV file ", "*.csv", data);
    if (options.file.empty()) return;
    if (roster) {
      // New classes take their calendar from a master calendar; Esc here
      // imports into existing classes only.
      options.calendar = PickFile(title + "- calendar for new classes ", "*.cal", data);
    }
    PleaseWait(" Please Wait - Reading the File ");
    std::ostringstream out, err;
    ImportIo io{out, err};
    const int preview = RunImport(options, io);
    if (preview == kImportFailed) {
      ClearScreen();
      SayLastLine(err.str());
      continue;
    }
    ShowRunText(title + "- what would change ", out.str());
    const YesNoResult apply = ReadYesNo(28, 12, " Apply these changes? ", Offered::No);
    ClearScreen();
    if (!apply.yes || apply.lastKey == key::Esc) continue;
    options.apply = true;
    PleaseWait(" Please Wait - Importing ");
    std::ostringstream appliedOut, appliedErr;
    ImportIo appliedIo{appliedOut, appliedErr};
    const int applied = RunImport(options, appliedIo);
    ClearScreen();
    SayLastLine(applied == kImportFailed ? appliedErr.str() : appliedOut.str());
    return;
  }
}

void ExportFromMenu(DayNumber today) {
  const std::string data = WorkingDirectory();
  ClearScreen();
  TitleBox(" Export ");
  EscBox(" Press ESC to QUIT ");
  const TextResult folder =
      ReadText(3, 8, " Folder: ", 66, DefaultExportFolder(data), Frame::Single);
  if (folder.lastKey == key::Esc || folder.text.empty()) {
    ClearScreen();
    return;
  }
  const YesNoResult sqlite = ReadYesNo(3, 12, " The SQLite database rollquill.sqlite as well? ", Offered::No);
  if (sqlite.lastKey == key::Esc) {
    ClearScreen();
    return;
  }
  ExportOptions options;
  options.dataFolder = data;
  options.outFolder = folder.text;
  options.today = today;
  if (sqlite.yes) options.sqlite = JoinPath(folder.text, "rollquill.sqlite");
  PleaseWait(" Please Wait - Exporting ");
  std::ostringstream out, err;
  ExportIo io{out, err, [] { return 0.0; }};
  const int status = RunExport(options, io);
  ClearScreen();
  if (status == kExportFailed || !err.str().empty()) ShowRunText(" Export ", out.str() + err.str());
  SayLastLine(status == kExportFailed ? err.str() : out.str());
}

}  // namespace rq
