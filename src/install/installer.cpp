#include "install/installer.h"

#include <cstring>
#include <ctime>
#include <string>

#include "install/install_drives.h"
#include "install/install_failure.h"
#include "install/install_files.h"
#include "install/install_folder.h"
#include "install/start_files.h"
#include "platform/console/console.h"
#include "platform/files/drive_folders.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/console/keys.h"
#include "platform/files/start_menu.h"
#include "platform/program/local_time.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_picker.h"
#include "ui/path_text.h"

namespace rq {

namespace {

const uint8_t kWhiteOnBlack = AttrOf(15, 0);
const uint8_t kWhiteOnRed = AttrOf(15, 4);
const uint8_t kWhiteOnGreen = AttrOf(15, 2);
const uint8_t kWhiteOnBlue = AttrOf(15, 1);
const uint8_t kRedOnBlack = AttrOf(4, 0);

// About 25 seconds in steps of 100 ms, ended by a key, which is consumed.
void TimedWait() {
  for (int i = 0; i < 249; ++i) {
    if (KeyWaiting()) {
      ReadKey();
      return;
    }
    PauseMs(100);
  }
}

bool TitleScreenGoesOn() {
  ClearScreen(kWhiteOnBlack);
  DrawBox(5, 5, 75, 21, Frame::Double, kWhiteOnRed);
  WriteCentredIn(5, 75, 8, "Rollquill Install Program", kWhiteOnRed);
  WriteCentredIn(5, 75, 17, "press Q to Quit", kWhiteOnRed);
  WriteCentredIn(5, 75, 19, "any other key to continue", kWhiteOnRed);
  return key::Upper(ReadKey()) != 'Q';
}

// The chosen drive number (3 to 5), or 0 when the user leaves or no
// drive can be offered.
int ChooseDrive() {
  const std::vector<int> drives = InstallDrives();
  if (drives.empty()) return 0;
  ClearScreen(kWhiteOnBlack);
  DrawBox(15, 1, 65, 3, Frame::Double, kWhiteOnRed);
  WriteCentredIn(15, 65, 2, " Select Drive to INSTALL To ", kWhiteOnRed);
  WriteCentred(24, " Press ESC to QUIT or arrow keys then ENTER to select ", kWhiteOnRed);
  PickResult pick = PickFromList(InstallDriveItems(drives), ListPickerLayout{});
  if (pick.lastKey == key::Esc) return 0;
  return drives[static_cast<size_t>(pick.item - 1)];
}

std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// The directory name typed, or empty when the user leaves.
std::string ChooseDirectory(int drive, int currentYear) {
  char yy[3] = {static_cast<char>('0' + (currentYear / 10) % 10),
                static_cast<char>('0' + currentYear % 10), 0};
  const std::string defaultName = std::string("RQ_") + yy;
  ClearScreen(kWhiteOnBlack);
  DrawBox(5, 8, 75, 17, Frame::Double, kWhiteOnGreen);
  WriteCentredIn(5, 75, 10, "Unless you specify otherwise, the ROLLQUILL", kWhiteOnGreen);
  WriteCentredIn(5, 75, 11, "program will be installed in a directory named \\" + defaultName,
                 kWhiteOnGreen);
  WriteCentredIn(5, 75, 12, "erasing \\" + defaultName + " and inputting all blanks will quit",
                 kWhiteOnGreen);
  WriteCentred(24, " ESC to QUIT ", kWhiteOnRed);
  std::string initial = defaultName;
  for (;;) {
    TextResult r = ReadText(15, 15, " Directory Name " + DriveText(drive) + "\\", 40, initial);
    if (r.lastKey == key::Esc) return "";
    std::string name = Trimmed(r.text);
    if (name.empty()) return "";
    // "\RQ_93" means the same folder as "RQ_93": the install path adds the
    // backslash itself.
    while (!name.empty() && name[0] == '\\') name.erase(0, 1);
    // A name that would reach outside the drive's folder is asked again.
    if (UsableDirectoryName(name)) return name;
    const std::string invalid = " Invalid directory name ";
    Message(CentredColumn(invalid.size()), 20, invalid);
    initial = r.text;
  }
}

// Where the system has a Start menu: whether the program's shortcut goes
// on the desktop too. 1 yes, 0 no, -1 when the user leaves (Esc).
int AskForDesktopShortcut() {
  const std::string ask = " Also put a Rollquill shortcut on the desktop? ";
  const YesNoResult r = ReadYesNo(CentredColumn(ask.size() + 1), 20, ask, Offered::No);
  if (r.lastKey == key::Esc) return -1;
  return r.yes ? 1 : 0;
}

void StepBox(const std::string& text, int background) {
  uint8_t attr = AttrOf(15, background);
  DrawBox(15, 10, 65, 16, Frame::Double, attr);
  WriteCentredIn(15, 65, 13, text, attr);
}

// Where the start file went and what it is.
struct StartFile {
  std::string path;
  bool onDriveC = true;   // false: in the install folder, C:'s root being closed
  bool launcher = false;  // the shell launcher rather than RQ.BAT
  // Windows: the shortcuts made, or why the Start menu's was not.
  bool startMenu = false, desktop = false;
  std::string shortcutProblem;
};

// The Start menu's shortcut and, when asked, the desktop's, once the files
// are in place. A shortcut that cannot be made fails no install: the last
// screen says so and names RQ.BAT all the same.
void MakeShortcuts(const std::string& program, const std::string& folder, bool desktop,
                   StartFile& start) {
  std::string made;
  if (int e = MakeShortcut(ShortcutPlace::StartMenu, "Rollquill", program, folder, made))
    start.shortcutProblem = std::strerror(e);
  else
    start.startMenu = true;
  start.desktop = desktop && MakeShortcut(ShortcutPlace::Desktop, "Rollquill", program, folder, made) == 0;
}

// Files can be made in the folder, its mode allowing it: a program run by
// the administrator could write there all the same, but a user could not.
bool StartFolderWritable(const std::string& folder) {
  return CanCreateIn(folder) && !FactsOf(folder).readOnly;
}

// Everything is checked before anything is written: the sources, the
// folder and every target. The files are then written beside their targets
// and put in place together, so a failed install leaves the old
// installation whole and a new folder is taken away again.
StartFile Install(int drive, const std::string& dirName, bool desktop) {
  ClearScreen(kWhiteOnBlack);
  StepBox("Please Wait - Installing Program", 2);
  const std::string driveC = DriveFolder(kDriveC);
  if (driveC.empty()) throw InstallFailure("create", "C:\\RQ.BAT", "no drive C:");
  const std::string root = DriveFolder(drive);
  if (root.empty()) throw InstallFailure("install into", DriveText(drive), "no such drive");

  // Names compare without regard to case, on the distribution disk as in
  // the install folder: a copy of the disk that shows its names in lower
  // case still installs, and an installed file of the same name in another
  // case is replaced rather than left beside the new one.
  const bool mono = MonochromeDisplay();
  std::vector<SourceFile> sources;
  sources.push_back(OpenSource("RQ_104A.EXE"));
  sources.push_back(OpenSource("RQ_104A.DOC"));
  // The main program always finds its colours under one name.
  sources.push_back(OpenSource(mono ? "RQ_MONO.DAT" : "RQ_COLORS.DAT"));
  // The CSV export goes beside the program where the disk holds it.
  const std::string exportName = ProgramFileName("rq_export");
  const bool withExport = FactsOf(ResolveName(exportName)).error == 0;
  const size_t exportSource = sources.size();
  if (withExport) sources.push_back(OpenSource(exportName));
  // So does the restore of the program's own backups.
  const std::string restoreName = ProgramFileName("rq_restore");
  const bool withRestore = FactsOf(ResolveName(restoreName)).error == 0;
  const size_t restoreSource = sources.size();
  if (withRestore) sources.push_back(OpenSource(restoreName));
  // And the roster import of a district's first day.
  const std::string importName = ProgramFileName("rq_import");
  const bool withImport = FactsOf(ResolveName(importName)).error == 0;
  const size_t importSource = sources.size();
  if (withImport) sources.push_back(OpenSource(importName));

  const FolderPlan plan = PlanInstallFolder(root, dirName);
  MakeInstallFolder(plan);
  try {
    InstallFolder folder = OpenInstallFolder(plan.path);
    // Without the right to write into the root of C: (no administrator
    // rights on Windows) the start file goes beside the program instead.
    StartFile start;
    start.onDriveC = StartFolderWritable(driveC);
    start.launcher = NeedsShellLauncher();
    InstallFolder startFolder = OpenInstallFolder(start.onDriveC ? driveC : plan.path);
    const std::string program = InstallTargetName(folder, "RQ.EXE", sources);
    const std::string manual = InstallTargetName(folder, "RQ_104A.DOC", sources);
    const std::string colours = InstallTargetName(folder, "RQ_COLORS.DAT", sources);
    const std::string exporter = withExport ? InstallTargetName(folder, exportName, sources) : "";
    const std::string restorer = withRestore ? InstallTargetName(folder, restoreName, sources) : "";
    const std::string importer = withImport ? InstallTargetName(folder, importName, sources) : "";
    const std::string batch = InstallTargetName(startFolder, "RQ.BAT", sources);
    const std::string launcher =
        start.launcher ? InstallTargetName(startFolder, "RQ", sources) : "";

    StagedFiles files;
    StepBox("Please Wait - Installing RQ.EXE Program", 2);
    files.copy(sources[0], folder, program);
    if (withExport) files.copy(sources[exportSource], folder, exporter);
    if (withRestore) files.copy(sources[restoreSource], folder, restorer);
    if (withImport) files.copy(sources[importSource], folder, importer);
    StepBox("Please Wait - Installing Documentation", 6);
    files.copy(sources[1], folder, manual);
    StepBox(mono ? "  Please Wait - Installing RQ_MONO.DAT FILE  "
                 : "  Please Wait - Installing RQ_COLORS.DAT FILE  ",
            5);
    files.copy(sources[2], folder, colours);

    StepBox("  Please Wait - Writing new batch file", 1);
    // cmd.exe echoes the classic batch file's four lines and leaves the user in the
    // program's folder; where it runs the batch file, the file says less.
    const std::string batchText = HasStartMenu() ? WindowsBatchFileText(plan.path, program)
                                                 : BatchFileText(DriveText(drive), dirName);
    files.write(batchText, startFolder, batch, 0666, false);
    if (start.launcher)
      files.write(LauncherText(folder.path, program), startFolder, launcher, 0755, true);
    files.commit();
    start.path = JoinPath(startFolder.path, start.launcher ? launcher : batch);
    if (HasStartMenu()) MakeShortcuts(JoinPath(plan.path, program), plan.path, desktop, start);
    return start;
  } catch (...) {
    // The install's own failure is the one to report.
    if (!plan.exists) (void)RemoveEmptyFolder(plan.path);
    throw;
  }
}

// A Linux shell runs no program by its bare name from the current folder,
// so the screen also names the command that starts it from anywhere. A
// start file that could not go into the root of C: is named with the
// command that runs it.
int Completed(const StartFile& start) {
  ClearScreen(kWhiteOnBlack);
  DrawBox(15, 10, 65, 16, Frame::Double, kWhiteOnBlue);
  if (HasStartMenu()) {
    // "type RQ at the DOS prompt" works from the root of C: only; the
    // Start menu's entry and the batch file's full path work from anywhere.
    if (start.startMenu)
      WriteCentredIn(15, 65, 11,
                     start.desktop ? "Start Rollquill from the Start menu or desktop,"
                                   : "Start Rollquill from the Start menu,",
                     kWhiteOnBlue);
    else
      WriteCentredIn(15, 65, 11, FitPath("No Start menu entry: " + start.shortcutProblem, 47),
                     kWhiteOnBlue);
    WriteCentredIn(15, 65, 12, "or at a Command Prompt type the full path of", kWhiteOnBlue);
    WriteCentredIn(15, 65, 13, "its batch file:", kWhiteOnBlue);
    WriteCentredIn(15, 65, 14, FitPath(CommandTextOf(start.path), 47), kWhiteOnBlue);
  } else if (!start.onDriveC) {
    WriteCentredIn(15, 65, 11, DriveText(kDriveC) + "\\ could not be written: the start file",
                   kWhiteOnBlue);
    WriteCentredIn(15, 65, 12, "is in the program's folder. To start the", kWhiteOnBlue);
    WriteCentredIn(15, 65, 13, "Rollquill program, type the command", kWhiteOnBlue);
    WriteCentredIn(15, 65, 14, FitPath(CommandTextOf(start.path), 47), kWhiteOnBlue);
  } else {
    WriteCentredIn(15, 65, 12, "from now on, you need only to type RQ at ", kWhiteOnBlue);
    WriteCentredIn(15, 65, 13, "the DOS prompt to execute the Rollquill", kWhiteOnBlue);
    if (start.launcher) {
      WriteCentredIn(15, 65, 14, "program; on Linux type the command", kWhiteOnBlue);
      WriteCentredIn(15, 65, 15, FitPath(CommandTextOf(start.path), 47), kWhiteOnBlue);
    }
  }
  TimedWait();
  ClearScreen(kWhiteOnBlack);
  return 0;
}

int Aborted() {
  ClearScreen(kRedOnBlack);
  DrawBox(5, 8, 75, 17, Frame::Double, kRedOnBlack);
  WriteCentredIn(5, 75, 11, "ROLLQUILL install aborted", kRedOnBlack);
  WriteCentredIn(5, 75, 12, "Please re-run the install program", kRedOnBlack);
  WriteCentredIn(5, 75, 13, "for a running version of ROLLQUILL", kRedOnBlack);
  TimedWait();
  ClearScreen(kWhiteOnBlack);
  return 0;
}

int YearNow() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  LocalTimeOf(t, local);
  return local.tm_year + 1900;
}

}  // namespace

InstallerEnd RunInstaller() { return RunInstaller(YearNow()); }

InstallerEnd RunInstaller(int currentYear) {
  HideCursor();
  if (!TitleScreenGoesOn()) return {Aborted(), ""};
  int drive = ChooseDrive();
  if (drive == 0) return {Aborted(), ""};
  std::string dirName = ChooseDirectory(drive, currentYear);
  if (dirName.empty()) return {Aborted(), ""};
  const int desktop = HasStartMenu() ? AskForDesktopShortcut() : 0;
  if (desktop < 0) return {Aborted(), ""};
  StartFile start;
  try {
    start = Install(drive, dirName, desktop == 1);
  } catch (const InstallFailure& failure) {
    ClearScreen(kWhiteOnBlack);
    return {1, failure.what()};
  }
  return {Completed(start), ""};
}

}  // namespace rq
