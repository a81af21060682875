#include "install/installer.h"

#include <ctime>
#include <string>

#include "install/install_drives.h"
#include "install/install_failure.h"
#include "install/install_files.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_picker.h"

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
  std::vector<std::string> items = installDriveItems();
  if (items.empty()) return 0;
  clearScreen(kWhiteOnBlack);
  drawBox(15, 1, 65, 3, Frame::Double, kWhiteOnRed);
  writeCentredIn(15, 65, 2, " Select Drive to INSTALL To ", kWhiteOnRed);
  writeCentred(24, " Press ESC to QUIT or arrow keys then ENTER to select ", kWhiteOnRed);
  PickResult pick = pickFromList(items, ListPickerLayout{});
  if (pick.lastKey == key::Esc) return 0;
  return pick.item + 2;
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

void install(int drive, const std::string& dirName) {
  clearScreen(kWhiteOnBlack);
  stepBox("Please Wait - Installing Program", 2);
  std::string folder = makeInstallFolder(driveFolder(drive), dirName);

  // Names compare without regard to case, on the distribution disk as in
  // the install folder: a copy of the disk that shows its names in lower
  // case still installs, and an installed file of the same name in another
  // case is replaced rather than left beside the new one.
  const std::string program = resolveName(folder + "/RQ.EXE");
  stepBox("Please Wait - Installing RQ.EXE Program", 2);
  copyInBlocks(resolveName("RQ_104A.EXE"), program);
  stepBox("Please Wait - Installing Documentation", 6);
  copyInBlocks(resolveName("RQ_104A.DOC"), resolveName(folder + "/RQ_104A.DOC"));
  // The main program always finds its colours under one name.
  if (monochromeDisplay()) {
    stepBox("  Please Wait - Installing RQ_MONO.DAT FILE  ", 5);
    copyInBlocks(resolveName("RQ_MONO.DAT"), resolveName(folder + "/RQ_COLORS.DAT"));
  } else {
    stepBox("  Please Wait - Installing RQ_COLORS.DAT FILE  ", 5);
    copyInBlocks(resolveName("RQ_COLORS.DAT"), resolveName(folder + "/RQ_COLORS.DAT"));
  }

  stepBox("  Please Wait - Writing new batch file", 1);
  std::string driveC = driveFolder(kFirstFixedDrive);
  if (driveC.empty()) throw InstallFailure("create", "C:\\RQ.BAT", "no drive C:");
  writeInstalledFile(driveC + "/RQ.BAT", batchFileText(driveText(drive), dirName), 0666);
  writeInstalledFile(driveC + "/RQ", launcherText(folder, baseName(program)), 0755);
}

int completed() {
  clearScreen(kWhiteOnBlack);
  drawBox(15, 10, 65, 16, Frame::Double, kWhiteOnBlue);
  writeCentredIn(15, 65, 12, "from now on, you need only to type RQ at ", kWhiteOnBlue);
  writeCentredIn(15, 65, 13, "the DOS prompt to execute the Rollquill", kWhiteOnBlue);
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
  try {
    install(drive, dirName);
  } catch (const InstallFailure& failure) {
    failureReport() = failure.what();
    clearScreen(kWhiteOnBlack);
    return 1;
  }
  return completed();
}

}  // namespace rq
