#include "install/installer.h"

#include <unistd.h>

#include <ctime>
#include <string>

#include "install/install_drives.h"
#include "install/install_failure.h"
#include "install/install_files.h"
#include "install/install_folder.h"
#include "install/start_files.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_picker.h"
#include "ui/path_text.h"

namespace rq {

namespace {

std::string& failureReport() {
  static std::string report;
  return report;
}

const uint8_t kWhiteOnBlack = attrOf(15, 0);
const uint8_t kWhiteOnRed = attrOf(15, 4);
const uint8_t kWhiteOnGreen = attrOf(15, 2);
const uint8_t kWhiteOnBlue = attrOf(15, 1);
const uint8_t kRedOnBlack = attrOf(4, 0);

// About 25 seconds in steps of 100 ms, ended by a key, which is consumed.
void timedWait() {
  for (int i = 0; i < 249; ++i) {
    if (keyWaiting()) {
      readKey();
      return;
    }
    pauseMs(100);
  }
}

bool titleScreenGoesOn() {
  clearScreen(kWhiteOnBlack);
  drawBox(5, 5, 75, 21, Frame::Double, kWhiteOnRed);
  writeCentredIn(5, 75, 8, "Rollquill Install Program", kWhiteOnRed);
  writeCentredIn(5, 75, 17, "press Q to Quit", kWhiteOnRed);
  writeCentredIn(5, 75, 19, "any other key to continue", kWhiteOnRed);
  return key::upper(readKey()) != 'Q';
}

// The chosen drive number (3 to 5), or 0 when the user leaves or no
// drive can be offered.
int chooseDrive() {
  const std::vector<int> drives = installDrives();
  if (drives.empty()) return 0;
  clearScreen(kWhiteOnBlack);
  drawBox(15, 1, 65, 3, Frame::Double, kWhiteOnRed);
  writeCentredIn(15, 65, 2, " Select Drive to INSTALL To ", kWhiteOnRed);
  writeCentred(24, " Press ESC to QUIT or arrow keys then ENTER to select ", kWhiteOnRed);
  PickResult pick = pickFromList(installDriveItems(drives), ListPickerLayout{});
  if (pick.lastKey == key::Esc) return 0;
  return drives[static_cast<size_t>(pick.item - 1)];
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// The directory name typed, or empty when the user leaves.
std::string chooseDirectory(int drive, int currentYear) {
  char yy[3] = {static_cast<char>('0' + (currentYear / 10) % 10),
                static_cast<char>('0' + currentYear % 10), 0};
  const std::string defaultName = std::string("RQ_") + yy;
  clearScreen(kWhiteOnBlack);
  drawBox(5, 8, 75, 17, Frame::Double, kWhiteOnGreen);
  writeCentredIn(5, 75, 10, "Unless you specify otherwise, the ROLLQUILL", kWhiteOnGreen);
  writeCentredIn(5, 75, 11, "program will be installed in a directory named \\" + defaultName,
                 kWhiteOnGreen);
  writeCentredIn(5, 75, 12, "erasing \\" + defaultName + " and inputting all blanks will quit",
                 kWhiteOnGreen);
  writeCentred(24, " ESC to QUIT ", kWhiteOnRed);
  std::string initial = defaultName;
  for (;;) {
    TextResult r = readText(15, 15, " Directory Name " + driveText(drive) + "\\", 40, initial);
    if (r.lastKey == key::Esc) return "";
    std::string name = trimmed(r.text);
    if (name.empty()) return "";
    // "\RQ_93" means the same folder as "RQ_93": the install path adds the
    // backslash itself.
    while (!name.empty() && name[0] == '\\') name.erase(0, 1);
    // A name that would reach outside the drive's folder is asked again.
    if (usableDirectoryName(name)) return name;
    const std::string invalid = " Invalid directory name ";
    message(centredColumn(invalid.size()), 20, invalid);
    initial = r.text;
  }
}

void stepBox(const std::string& text, int background) {
  uint8_t attr = attrOf(15, background);
  drawBox(15, 10, 65, 16, Frame::Double, attr);
  writeCentredIn(15, 65, 13, text, attr);
}

// Everything is checked before anything is written: the sources, the
// folder and every target. The files are then written beside their targets
// and put in place together, so a failed install leaves the old
// installation whole and a new folder is taken away again.
std::string install(int drive, const std::string& dirName) {
  clearScreen(kWhiteOnBlack);
  stepBox("Please Wait - Installing Program", 2);
  const std::string driveC = driveFolder(kDriveC);
  if (driveC.empty()) throw InstallFailure("create", "C:\\RQ.BAT", "no drive C:");
  const std::string root = driveFolder(drive);
  if (root.empty()) throw InstallFailure("install into", driveText(drive), "no such drive");

  // Names compare without regard to case, on the distribution disk as in
  // the install folder: a copy of the disk that shows its names in lower
  // case still installs, and an installed file of the same name in another
  // case is replaced rather than left beside the new one.
  const bool mono = monochromeDisplay();
  std::vector<SourceFile> sources;
  sources.push_back(openSource("RQ_104A.EXE"));
  sources.push_back(openSource("RQ_104A.DOC"));
  // The main program always finds its colours under one name.
  sources.push_back(openSource(mono ? "RQ_MONO.DAT" : "RQ_COLORS.DAT"));
  // The CSV export goes beside the program where the disk holds it.
  const bool withExport = ::access(resolveName("rq_export").c_str(), F_OK) == 0;
  if (withExport) sources.push_back(openSource("rq_export"));

  const FolderPlan plan = planInstallFolder(root, dirName);
  makeInstallFolder(plan);
  try {
    InstallFolder folder = openInstallFolder(plan.path);
    InstallFolder startFolder = openInstallFolder(driveC);
    const std::string program = installTargetName(folder, "RQ.EXE", sources);
    const std::string manual = installTargetName(folder, "RQ_104A.DOC", sources);
    const std::string colours = installTargetName(folder, "RQ_COLORS.DAT", sources);
    const std::string exporter = withExport ? installTargetName(folder, "rq_export", sources) : "";
    const std::string batch = installTargetName(startFolder, "RQ.BAT", sources);
    const std::string launcher = installTargetName(startFolder, "RQ", sources);

    StagedFiles files;
    stepBox("Please Wait - Installing RQ.EXE Program", 2);
    files.copy(sources[0], folder, program);
    if (withExport) files.copy(sources[3], folder, exporter);
    stepBox("Please Wait - Installing Documentation", 6);
    files.copy(sources[1], folder, manual);
    stepBox(mono ? "  Please Wait - Installing RQ_MONO.DAT FILE  "
                 : "  Please Wait - Installing RQ_COLORS.DAT FILE  ",
            5);
    files.copy(sources[2], folder, colours);

    stepBox("  Please Wait - Writing new batch file", 1);
    files.write(batchFileText(driveText(drive), dirName), startFolder, batch, 0666, false);
    files.write(launcherText(folder.path, program), startFolder, launcher, 0755, true);
    files.commit();
    return startFolder.path + "/" + launcher;
  } catch (...) {
    if (!plan.exists) ::rmdir(plan.path.c_str());
    throw;
  }
}

// A Linux shell runs no program by its bare name from the current folder,
// so the screen also names the command that starts it from anywhere.
int completed(const std::string& launcher) {
  clearScreen(kWhiteOnBlack);
  drawBox(15, 10, 65, 16, Frame::Double, kWhiteOnBlue);
  writeCentredIn(15, 65, 12, "from now on, you need only to type RQ at ", kWhiteOnBlue);
  writeCentredIn(15, 65, 13, "the DOS prompt to execute the Rollquill", kWhiteOnBlue);
  writeCentredIn(15, 65, 14, "program; on Linux type the command", kWhiteOnBlue);
  writeCentredIn(15, 65, 15, fitPath(launcher, 47), kWhiteOnBlue);
  timedWait();
  clearScreen(kWhiteOnBlack);
  return 0;
}

int aborted() {
  clearScreen(kRedOnBlack);
  drawBox(5, 8, 75, 17, Frame::Double, kRedOnBlack);
  writeCentredIn(5, 75, 11, "ROLLQUILL install aborted", kRedOnBlack);
  writeCentredIn(5, 75, 12, "Please re-run the install program", kRedOnBlack);
  writeCentredIn(5, 75, 13, "for a running version of ROLLQUILL", kRedOnBlack);
  timedWait();
  clearScreen(kWhiteOnBlack);
  return 0;
}

int yearNow() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_year + 1900;
}

}  // namespace

const std::string& installFailureReport() { return failureReport(); }

int RunInstaller() { return RunInstaller(yearNow()); }

int RunInstaller(int currentYear) {
  failureReport().clear();
  hideCursor();
  if (!titleScreenGoesOn()) return aborted();
  int drive = chooseDrive();
  if (drive == 0) return aborted();
  std::string dirName = chooseDirectory(drive, currentYear);
  if (dirName.empty()) return aborted();
  std::string launcher;
  try {
    launcher = install(drive, dirName);
  } catch (const InstallFailure& failure) {
    failureReport() = failure.what();
    clearScreen(kWhiteOnBlack);
    return 1;
  }
  return completed(launcher);
}

}  // namespace rq
