#include "install/installer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "support/test_support.h"

namespace rq {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

// Every file and link under a folder, with its bytes or where it points,
// so a test can tell exactly what an install changed.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path& p = it->path();
    if (it->is_symlink())
      out[p.string()] = "link to " + fs::read_symlink(p).string();
    else if (it->is_directory())
      out[p.string()] = "folder";
    else if (!it->is_regular_file())
      out[p.string()] = "special";
    else
      out[p.string()] = "file " + ReadFile(p.string());
  }
  return out;
}

// The paths whose entries differ between two snapshots.
std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
  std::set<std::string> out;
  for (const auto& [path, what] : before) {
    auto it = after.find(path);
    if (it == after.end() || it->second != what) out.insert(path);
  }
  for (const auto& [path, what] : after)
    if (!before.count(path)) out.insert(path);
  return out;
}

// The current directory is the distribution folder. The drives C:, D: and
// E: and a folder outside all of them lie in one temporary folder, top,
// so that everything an install could touch can be compared.
class InstallerTest : public test::ScreenTest {
 protected:
  // Runs the installer; its failure text stays in end.
  int runInstaller(int year) {
    end = RunInstaller(year);
    return end.exitCode;
  }
  InstallerEnd end;
  void SetUp() override {
    test::ScreenTest::SetUp();
    // The real path: the installer names its folders by theirs.
    top = fs::canonical(test::MakeTempDir()).string();
    driveC = top + "/c";
    driveD = top + "/d";
    driveE = top + "/e";
    outside = top + "/outside";
    for (const std::string& f : {driveC, driveD, driveE, outside}) fs::create_directory(f);
    WriteFile(outside + "/keep.txt", "not the installer's");
    setenv("RQ_DRIVE_C", driveC.c_str(), 1);
    setenv("RQ_DRIVE_D", driveD.c_str(), 1);
    unsetenv("RQ_DRIVE_E");
    program = std::string(10000, '\0');
    for (size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7 + 3);
    WriteFile("RQ_104A.EXE", program);
    ::chmod("RQ_104A.EXE", 0755);
    WriteFile("RQ_104A.DOC", "");
    WriteFile("RQ_COLORS.DAT", "15\r\n0\r\n0\r\n15\r\n0\r\n15\r\n");
    WriteFile("RQ_MONO.DAT", "7\r\n0\r\n0\r\n7\r\n0\r\n7\r\n");
  }
  void TearDown() override {
    test::RemoveTree(top);
    test::ScreenTest::TearDown();
  }
  // Title key, drive pick (Down count), the name as typed, Enter.
  void answer(int downs, const std::string& name) {
    keys({'x'});
    for (int i = 0; i < downs; ++i) keys({key::Down});
    keys({key::Enter});
    type(name);
    keys({key::Enter});
  }
  // Everything the installer could reach: the drives, the folder outside
  // them and the distribution folder.
  std::map<std::string, std::string> everything() const {
    std::map<std::string, std::string> all = Snapshot(top);
    all.merge(Snapshot(dir));
    return all;
  }
  bool nothingWritten() const {
    return FindFiles("*", driveC).empty() && FindFiles("*", driveD).empty() &&
           !Exists(driveC + "/RQ_93") && !Exists(driveD + "/RQ_93");
  }

  std::string top, driveC, driveD, driveE, outside, program;
};

TEST_F(InstallerTest, InstallsOntoDriveDAndWritesTheBatchFileOnC) {
  answer(1, "");  // the proposed RQ_93 taken with Enter
  EXPECT_EQ(runInstaller(1993), 0);

  EXPECT_TRUE(seenOnScreen("Rollquill Install Program"));
  EXPECT_TRUE(seenOnScreen("Drive C: (fixed) "));
  EXPECT_TRUE(seenOnScreen("Drive D: (fixed) "));
  EXPECT_TRUE(seenOnScreen(" Directory Name D:\\RQ_93"));
  EXPECT_TRUE(seenOnScreen("program will be installed in a directory named \\RQ_93"));

  const std::string folder = driveD + "/RQ_93";
  EXPECT_EQ(ReadFile(folder + "/RQ.EXE"), program);
  EXPECT_TRUE(Exists(folder + "/RQ_104A.DOC"));
  EXPECT_EQ(ReadFile(folder + "/RQ_104A.DOC"), "");
  EXPECT_EQ(ReadFile(folder + "/RQ_COLORS.DAT"), ReadFile("RQ_COLORS.DAT"));
  EXPECT_EQ(ReadFile(driveC + "/RQ.BAT"), "@D:\r\n@CD \\RQ_93\r\nRQ\r\nC:\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((folder + "/RQ.EXE").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  ASSERT_EQ(::stat((driveC + "/RQ").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  EXPECT_EQ(ReadFile(driveC + "/RQ").rfind("#!/bin/sh\n", 0), 0u);

  // No key during the completion wait: 249 steps of 100 ms, then a clear.
  EXPECT_EQ(backend.pauses().size(), 249u);
  EXPECT_EQ(backend.clockMs(), 24900);
  EXPECT_FALSE(onScreen("Rollquill"));
}

// Each step's box is sent to the terminal before its file is copied and
// flushed to disk, so a slow disk shows which file it is busy with.
TEST_F(InstallerTest, EachStepBoxReachesTheTerminalBeforeItsCopy) {
  answer(1, "");
  ASSERT_EQ(runInstaller(1993), 0);
  const std::vector<std::string> steps = {"Please Wait - Installing RQ.EXE Program",
                                          "Please Wait - Installing Documentation",
                                          "Please Wait - Installing RQ_COLORS.DAT FILE"};
  const std::vector<std::string>& flushed = backend.screensAtFlushes();
  size_t at = 0;
  for (const std::string& step : steps) {
    while (at < flushed.size() && flushed[at].find(step) == std::string::npos) ++at;
    EXPECT_LT(at, flushed.size()) << step << " never reached the terminal, or out of order";
  }
}

// The CSV export travels with the program when the disk holds it, run bit
// and all, in any case of its name; a disk without it installs as before.
TEST_F(InstallerTest, CsvExportIsInstalledBesideTheProgram) {
  WriteFile("RQ_EXPORT", "#!/bin/sh\necho export\n");
  ::chmod("RQ_EXPORT", 0755);
  answer(0, "");
  ASSERT_EQ(runInstaller(1993), 0) << end.failure;
  const std::string installed = driveC + "/RQ_93/rq_export";
  EXPECT_EQ(ReadFile(installed), "#!/bin/sh\necho export\n");
  EXPECT_EQ(::access(installed.c_str(), X_OK), 0);
  EXPECT_EQ(ReadFile(driveC + "/RQ_93/RQ.EXE"), program);
}

// C: given as a folder relative to the distribution folder: the launcher
// still starts the program when run from anywhere else.
TEST_F(InstallerTest, LauncherStartsTheInstalledProgramInItsFolderFromAnywhere) {
  WriteFile("RQ_104A.EXE", "#!/bin/sh\necho started > marker.txt\n");
  ::chmod("RQ_104A.EXE", 0755);
  fs::create_directory("relc");
  setenv("RQ_DRIVE_C", "relc", 1);
  answer(0, "Book Keeping");
  ASSERT_EQ(runInstaller(2026), 0) << end.failure;
  const std::string c = dir + "/relc";
  ASSERT_EQ(std::system(("cd / && '" + c + "/RQ'").c_str()), 0);
  EXPECT_EQ(ReadFile(c + "/BOOK KEEPING/marker.txt"), "started\n");
  EXPECT_EQ(ReadFile(c + "/RQ.BAT"), "@C:\r\n@CD \\Book Keeping\r\nRQ\r\nC:\r\n");
}

// Where each setting points, by a short name: the three drive folders, a
// plain file, a link to D:'s folder, a link to nothing, a missing path, and
// E:'s folder named relative to the distribution folder.
class InstallerDriveTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    WriteFile(top + "/file", "a file, not a folder");
    fs::create_directory(top + "/real-d");
    fs::create_directory_symlink(top + "/real-d", top + "/link");
    fs::create_symlink(top + "/nowhere", top + "/dangling");
  }
  std::string place(const char* name) const {
    const std::string n = name;
    if (n == "c") return driveC;
    if (n == "d") return driveD;
    if (n == "e") return driveE;
    if (n == "relative e") return fs::relative(driveE, dir).string();
    if (n == "missing") return top + "/missing";
    return top + "/" + n;
  }
  void map(const char* c, const char* d, const char* e) {
    const char* names[] = {"RQ_DRIVE_C", "RQ_DRIVE_D", "RQ_DRIVE_E"};
    const char* places[] = {c, d, e};
    for (int i = 0; i < 3; ++i) {
      if (places[i])
        setenv(names[i], place(places[i]).c_str(), 1);
      else
        unsetenv(names[i]);
    }
  }
};

TEST_F(InstallerDriveTest, OnlyDrivesMappedToAFolderAreListed) {
  struct Case {
    const char* c;
    const char* d;
    const char* e;
    const char* listed;
  };
  const Case cases[] = {
      {"c", nullptr, nullptr, "C"},
      {"c", "d", nullptr, "CD"},
      {"c", nullptr, "e", "CE"},  // D: unmapped between C: and E:
      {"c", "file", "e", "CE"},
      {"c", "missing", "e", "CE"},
      {"c", "dangling", nullptr, "C"},
      {"c", "link", "e", "CDE"},
      {"file", "d", nullptr, "D"},
      {"c", "d", "relative e", "CDE"},
  };
  for (const Case& c : cases) {
    map(c.c, c.d, c.e);
    keys({'x', key::Esc, 'k'});
    EXPECT_EQ(runInstaller(1993), 0);
    const std::string list = backend.screensAtKeys()[backend.screensAtKeys().size() - 2];
    std::string listed;
    for (char letter : std::string("CDE"))
      if (list.find(std::string("Drive ") + letter + ": (fixed) ") != std::string::npos)
        listed += letter;
    const std::string setting = std::string(c.c) + " " + (c.d ? c.d : "-") + " " + (c.e ? c.e : "-");
    EXPECT_EQ(listed, c.listed) << setting;
  }
}

TEST_F(InstallerDriveTest, EachDriveInstallsIntoItsOwnFolderAndNowhereElse) {
  struct Case {
    const char* d;
    const char* e;
    int downs;
    const char* batchDrive;
    std::string folder;  // where the files must land
  };
  const Case cases[] = {
      {nullptr, nullptr, 0, "C", driveC},
      {"d", nullptr, 1, "D", driveD},
      {nullptr, "e", 1, "E", driveE},  // the second item is E:
      {"link", nullptr, 1, "D", top + "/real-d"},
      {"d", "relative e", 2, "E", driveE},
  };
  for (const Case& c : cases) {
    map("c", c.d, c.e);
    const auto before = everything();
    answer(c.downs, "");
    ASSERT_EQ(runInstaller(1993), 0) << end.failure;
    const std::string folder = c.folder + "/RQ_93";
    const std::set<std::string> expected = {folder,
                                            folder + "/RQ.EXE",
                                            folder + "/RQ_104A.DOC",
                                            folder + "/RQ_COLORS.DAT",
                                            driveC + "/RQ.BAT",
                                            driveC + "/RQ"};
    EXPECT_EQ(Changed(before, everything()), expected) << c.batchDrive;
    EXPECT_EQ(ReadFile(folder + "/RQ.EXE"), program);
    EXPECT_EQ(ReadFile(driveC + "/RQ.BAT"),
              std::string("@") + c.batchDrive + ":\r\n@CD \\RQ_93\r\nRQ\r\nC:\r\n");
    EXPECT_NE(ReadFile(driveC + "/RQ").find("cd '" + folder + "' "), std::string::npos);
    fs::remove_all(folder);
    fs::remove(driveC + "/RQ.BAT");
    fs::remove(driveC + "/RQ");
  }
}

TEST_F(InstallerDriveTest, NoDriveCStopsTheInstallBeforeAnythingIsWritten) {
  map("file", "d", nullptr);
  const auto before = everything();
  answer(0, "");
  EXPECT_EQ(runInstaller(1993), 1);
  EXPECT_EQ(end.failure, "Install failed: create C:\\RQ.BAT: no drive C:");
  EXPECT_EQ(Changed(before, everything()), std::set<std::string>{});
}

TEST_F(InstallerTest, OnlyDriveCGivesAOneItemList) {
  unsetenv("RQ_DRIVE_D");
  answer(3, "");  // Down cannot leave the one item
  EXPECT_EQ(runInstaller(1993), 0);
  EXPECT_FALSE(seenOnScreen("Drive D:"));
  EXPECT_EQ(ReadFile(driveC + "/RQ_93/RQ.EXE"), program);
  EXPECT_EQ(ReadFile(driveC + "/RQ.BAT"), "@C:\r\n@CD \\RQ_93\r\nRQ\r\nC:\r\n");
}

TEST_F(InstallerTest, EveryQuestionBeforeTheCopyCanAbortWithNothingWritten) {
  struct Case {
    const char* what;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"q on the title", {'q'}},
      {"Q on the title", {'Q'}},
      {"Esc on the drive list", {'x', key::Esc}},
      {"Esc on the name", {'x', key::Enter, key::Esc}},
      {"blank name", {'x', key::Enter, ' ', ' ', key::Enter}},
      {"name erased", {'x', key::Enter, key::Del, key::Del, key::Del, key::Del, key::Del,
                       key::Enter}},
  };
  for (const Case& c : cases) {
    backend.pushKeys(c.keys);
    keys({'k'});  // ends the 25-second wait at once
    int64_t before = backend.clockMs();
    EXPECT_EQ(runInstaller(1993), 0) << c.what;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.what;
    EXPECT_EQ(backend.clockMs(), before) << c.what;
    const std::string& last = backend.screensAtKeys().back();
    EXPECT_NE(last.find("ROLLQUILL install aborted"), std::string::npos) << c.what;
    EXPECT_NE(last.find("for a running version of ROLLQUILL"), std::string::npos) << c.what;
    EXPECT_TRUE(nothingWritten()) << c.what;
  }
}

TEST_F(InstallerTest, NoDriveWithSpaceAborts) {
  setenv("RQ_DRIVE_C", "/nonexistent/rq-drive-c", 1);
  unsetenv("RQ_DRIVE_D");
  keys({'x', 'k'});
  EXPECT_EQ(runInstaller(1993), 0);
  EXPECT_TRUE(seenOnScreen("ROLLQUILL install aborted"));
}

TEST_F(InstallerTest, NameReachingOutsideTheDriveIsAskedAgain) {
  keys({'x', key::Enter});
  type("..\\..\\x");
  keys({key::Enter, 'k', key::Esc, 'k'});
  EXPECT_EQ(runInstaller(1993), 0);
  EXPECT_TRUE(seenOnScreen(" Invalid directory name "));
  EXPECT_TRUE(seenOnScreen("ROLLQUILL install aborted"));
  EXPECT_TRUE(nothingWritten());
}

TEST_F(InstallerTest, ExistingDirectoryOfAnyCaseHasItsFilesReplaced) {
  ASSERT_EQ(::mkdir((driveD + "/rq_26").c_str(), 0755), 0);
  WriteFile(driveD + "/rq_26/RQ.EXE", std::string(20000, 'o'));
  answer(1, "");
  EXPECT_EQ(runInstaller(2026), 0);
  EXPECT_FALSE(Exists(driveD + "/RQ_26"));
  EXPECT_EQ(ReadFile(driveD + "/rq_26/RQ.EXE"), program);
  EXPECT_EQ(ReadFile(driveC + "/RQ.BAT"), "@D:\r\n@CD \\RQ_26\r\nRQ\r\nC:\r\n");
}

// A copy of the disk that shows its names in lower case, installed over a
// folder whose files carry the same names in lower case: every file is
// found and replaced in place, none is left beside a new one.
TEST_F(InstallerTest, NamesOfAnyCaseAreFoundAndReplaced) {
  ASSERT_EQ(::rename("RQ_104A.EXE", "rq_104a.exe"), 0);
  ASSERT_EQ(::rename("RQ_COLORS.DAT", "rq_colors.dat"), 0);
  ::unlink("RQ_104A.DOC");
  WriteFile("rq_104a.doc", "manual");
  const std::string folder = driveC + "/RQ_93";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  WriteFile(folder + "/rq.exe", "old program");
  WriteFile(folder + "/rq_colors.dat", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  answer(0, "");
  ASSERT_EQ(runInstaller(1993), 0) << end.failure;
  EXPECT_EQ(ReadFile(folder + "/rq.exe"), program);
  EXPECT_EQ(ReadFile(folder + "/RQ_104A.DOC"), "manual");
  EXPECT_EQ(ReadFile(folder + "/rq_colors.dat"), ReadFile("rq_colors.dat"));
  EXPECT_EQ(FindFiles("*", folder).size(), 3u);
  EXPECT_NE(ReadFile(driveC + "/RQ").find("exec ./rq.exe "), std::string::npos);
}

TEST_F(InstallerTest, MonochromeDisplayInstallsTheMonochromeColours) {
  backend.setMonochrome(true);
  answer(0, "");
  EXPECT_EQ(runInstaller(1993), 0);
  EXPECT_EQ(ReadFile(driveC + "/RQ_93/RQ_COLORS.DAT"), ReadFile("RQ_MONO.DAT"));
  EXPECT_FALSE(Exists(driveC + "/RQ_93/RQ_MONO.DAT"));
}

TEST_F(InstallerTest, KeyEndsTheCompletionWaitAtOnce) {
  answer(0, "");
  keys({'k'});
  EXPECT_EQ(runInstaller(1993), 0);
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_TRUE(backend.pauses().empty());
  EXPECT_TRUE(seenOnScreen("the DOS prompt to execute the Rollquill"));
}

// A Linux shell does not run RQ by its bare name: the closing screen names
// the launcher by its full path, shortened from the left to fit the box.
TEST_F(InstallerTest, ClosingScreenNamesTheCommandThatStartsTheProgram) {
  const std::string deep = driveC + "/a-folder-with-a-long-name/and-another-below-it";
  fs::create_directories(deep);
  struct Case {
    std::string drive, shown;
  };
  const Case cases[] = {
      {driveC, driveC + "/RQ"},
      {deep, "..." + (deep + "/RQ").substr((deep + "/RQ").size() - 44)},
  };
  for (const Case& c : cases) {
    setenv("RQ_DRIVE_C", c.drive.c_str(), 1);
    answer(0, "");
    keys({'k'});
    ASSERT_EQ(runInstaller(1993), 0);
    const std::string& last = backend.screensAtKeys().back();
    const std::string row15 = last.substr(14 * 81, 80);
    EXPECT_NE(row15.find(" " + c.shown + " "), std::string::npos) << row15;
    EXPECT_LE(c.shown.size(), 47u);
  }
}

// A root of C: that may not be written (a Windows user without
// administrator rights; here a folder without write bits, which the
// installer goes by even when run as root): the start files go into the
// install folder, C: is left as it was and the last screen names the start
// file by its path.
TEST_F(InstallerTest, StartFilesGoIntoTheInstallFolderWhenCCannotBeWritten) {
  struct Case {
    int downs;
    std::string drive;
    char letter;
  };
  std::vector<Case> cases = {{1, driveD, 'D'}};
  // Only root can make the install folder in a closed C: itself.
  if (::geteuid() == 0) cases.push_back({0, driveC, 'C'});
  for (const Case& c : cases) {
    const std::string folder = c.drive + "/RQ_93";
    fs::remove_all(folder);
    const auto before = everything();
    ASSERT_EQ(::chmod(driveC.c_str(), 0555), 0);
    answer(c.downs, "");
    keys({'k'});
    const int code = runInstaller(1993);
    ::chmod(driveC.c_str(), 0755);
    ASSERT_EQ(code, 0) << end.failure;

    EXPECT_EQ(ReadFile(folder + "/RQ.BAT"),
              std::string("@") + c.letter + ":\r\n@CD \\RQ_93\r\nRQ\r\nC:\r\n");
    EXPECT_NE(ReadFile(folder + "/RQ").find("cd '" + folder + "' "), std::string::npos);
    const std::set<std::string> expected = {folder,
                                            folder + "/RQ.EXE",
                                            folder + "/RQ_104A.DOC",
                                            folder + "/RQ_COLORS.DAT",
                                            folder + "/RQ.BAT",
                                            folder + "/RQ"};
    EXPECT_EQ(Changed(before, everything()), expected) << c.letter;

    const std::string& last = backend.screensAtKeys().back();
    EXPECT_NE(last.find("C:\\ could not be written: the start file"), std::string::npos) << last;
    const std::string start = folder + "/RQ";
    const std::string shown = start.size() <= 47 ? start : "..." + start.substr(start.size() - 44);
    EXPECT_NE(last.find(" " + shown + " "), std::string::npos) << last;
    EXPECT_EQ(last.find("type RQ at"), std::string::npos) << last;
  }
}

// Each target in the way of the install, on C: with the proposed RQ_93:
// refused with its report, and nothing anywhere changed.
TEST_F(InstallerTest, LinksAndOddEntriesInTheWayAreRefusedWithNothingWritten) {
  struct Case {
    std::string setup;  // shell commands run in C:'s folder
    std::string name;   // as typed
    std::string report;
  };
  const std::string folder = driveC + "/RQ_93";
  const std::string keep = outside + "/keep.txt";
  const Case cases[] = {
      {"ln -s '" + outside + "' RQ_93", "", "install into " + folder + ": is a symbolic link"},
      {"mkdir real && ln -s real RQ_93", "", "install into " + folder + ": is a symbolic link"},
      {"ln -s '" + outside + "' UP", "UP\\NEW",
       "mkdir " + driveC + "/UP/NEW: outside the drive's folder"},
      {"mkdir RQ_93 && ln -s '" + keep + "' RQ_93/RQ_COLORS.DAT", "",
       "create " + folder + "/RQ_COLORS.DAT: is a symbolic link"},
      {"mkdir RQ_93 && ln -s '" + keep + "' RQ_93/rq.exe", "",
       "create " + folder + "/rq.exe: is a symbolic link"},
      {"ln -s '" + keep + "' RQ.BAT", "", "create " + driveC + "/RQ.BAT: is a symbolic link"},
      {"ln -s '" + keep + "' RQ", "", "create " + driveC + "/RQ: is a symbolic link"},
      {"echo x > RQ_93", "", "install into " + folder + ": Not a directory"},
      {"mkdir -p RQ_93/RQ.EXE", "", "create " + folder + "/RQ.EXE: not a regular file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(driveC);
    fs::create_directory(driveC);
    ASSERT_EQ(std::system(("cd '" + driveC + "' && " + c.setup).c_str()), 0) << c.setup;
    const auto before = everything();
    answer(0, c.name);
    EXPECT_EQ(runInstaller(1993), 1) << c.setup;
    EXPECT_EQ(end.failure, "Install failed: " + c.report) << c.setup;
    EXPECT_EQ(Changed(before, everything()), std::set<std::string>{}) << c.setup;
  }
}

// A target that is its own source would be emptied by the copy: installing
// into the distribution folder, or over a hard link of a source.
TEST_F(InstallerTest, TargetThatIsItsSourceIsRefusedBeforeAnythingIsWritten) {
  const std::string folder = driveC + "/RQ_93";
  fs::create_directory(folder);
  WriteFile("RQ_104A.DOC", "the manual");

  ASSERT_EQ(::link((dir + "/RQ_COLORS.DAT").c_str(), (folder + "/RQ_COLORS.DAT").c_str()), 0);
  auto before = everything();
  answer(0, "");
  EXPECT_EQ(runInstaller(1993), 1);
  EXPECT_EQ(end.failure, "Install failed: create " + folder +
                                        "/RQ_COLORS.DAT: the same file as its source RQ_COLORS.DAT");
  EXPECT_EQ(Changed(before, everything()), std::set<std::string>{});

  fs::remove(folder + "/RQ_COLORS.DAT");
  for (const char* f : {"RQ_104A.EXE", "RQ_104A.DOC", "RQ_COLORS.DAT", "RQ_MONO.DAT"})
    fs::copy_file(f, folder + "/" + f);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  before = everything();
  answer(0, "");
  EXPECT_EQ(runInstaller(1993), 1);
  EXPECT_EQ(end.failure, "Install failed: create " + folder +
                                        "/RQ_104A.DOC: the same file as its source RQ_104A.DOC");
  EXPECT_EQ(Changed(before, everything()), std::set<std::string>{});
  EXPECT_EQ(ReadFile(folder + "/RQ_104A.DOC"), "the manual");
  ASSERT_EQ(::chdir(dir.c_str()), 0);
}

TEST_F(InstallerTest, SourceThatCannotBeCopiedStopsBeforeAnythingIsWritten) {
  struct Case {
    const char* setup;
    const char* report;
  };
  const Case cases[] = {
      {"rm RQ_104A.DOC", "Install failed: open RQ_104A.DOC: No such file or directory"},
      // A FIFO would hang the copy for ever.
      {"rm RQ_COLORS.DAT && mkfifo RQ_COLORS.DAT", "Install failed: read RQ_COLORS.DAT: not a regular file"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(std::system(c.setup), 0);
    const auto before = everything();
    answer(1, "");
    EXPECT_EQ(runInstaller(1993), 1) << c.setup;
    EXPECT_EQ(end.failure, c.report);
    EXPECT_EQ(Changed(before, everything()), std::set<std::string>{}) << c.setup;
    ASSERT_EQ(std::system("rm -f RQ_104A.DOC RQ_COLORS.DAT && : > RQ_104A.DOC && : > RQ_COLORS.DAT"), 0);
  }
}

// The disk fills while the manual is copied (a file size limit stands in
// for the full disk): the program copied before it is not put in place
// either, so an earlier installation stays whole and a new folder goes.
TEST_F(InstallerTest, FailedCopyLeavesTheOldInstallationWhole) {
  WriteFile("RQ_104A.DOC", std::string(30000, 'm'));
  const std::string folder = driveC + "/RQ_93";
  for (bool earlier : {true, false}) {
    fs::remove_all(folder);
    fs::remove(driveC + "/RQ.BAT");
    fs::remove(driveC + "/RQ");
    if (earlier) {
      fs::create_directory(folder);
      WriteFile(folder + "/RQ.EXE", "old program");
      WriteFile(folder + "/RQ_104A.DOC", "old manual");
      WriteFile(folder + "/RQ_COLORS.DAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
      WriteFile(driveC + "/RQ.BAT", "old batch");
      WriteFile(driveC + "/RQ", "old launcher");
    }
    const auto before = everything();
    answer(0, "");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 20000;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int code = runInstaller(1993);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(end.failure, "Install failed: write " + folder + "/RQ_104A.DOC: File too large");
    // No temporary file is left either.
    EXPECT_EQ(Changed(before, everything()), std::set<std::string>{}) << earlier;
  }
}

}  // namespace
}  // namespace rq
