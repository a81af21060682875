/*
 * Checks the rules for file names: matching masks, spotting Windows device names, splitting and
 * joining paths, and finding a file whatever case its name is typed in. Most tests are tables run
 * through one loop, with separate rows where Windows and other systems read separators and drives
 * differently. The last test works on real files, because the spelling on disk decides its
 * answers.
 */
#include "platform/files/file_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/file_reading.h"
#include "support/test_support.h"

namespace rq {
namespace {

// The mask must cover the whole name, so *.GR1 refuses smith.gr10. *.* takes NOEXT even without a
// dot, while *.g* does need one. With S*H.* the star may stop only at an H followed by a dot,
// which SMITHS.GR1 lacks.
TEST(MaskMatches, Table) {
  struct {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.g*", "SMITH.GR1", true},
      {"*.g*", "smith.gk", true},
      {"*.g*", "FALL93.CAL", false},
      {"*.g*", "NOEXT", false},
      {"*.GR1", "smith.gr1", true},
      {"*.GR1", "smith.gr2", false},
      {"*.GR1", "smith.gr10", false},
      {"*.gkE", "JONES.GKE", true},
      {"*.gkE", "JONES.GK", false},
      {"*.CAL", "fall93.cal", true},
      {"*.CAL", "FALL93.CAL.BAK", false},
      {"*.?R1", "A.GR1", true},
      {"A?.*", "AB.X", true},
      {"A?.*", "ABC.X", false},
      {"*.*", "NOEXT", true},
      {"*", "ANY.THING", true},
      {"RQ_COLORS.DAT", "rq_colors.dat", true},
      // A star with more of the mask after it.
      {"*.g*1", "SMITH.GR1", true},
      {"*.g*1", "SMITH.GR2", false},
      {"S*H.*", "SMITH.GR1", true},
      {"S*H.*", "SMITHS.GR1", false},
  };
  for (auto c : cases) EXPECT_EQ(MaskMatches(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

// Only the last part of the path counts, without its extension and the blanks before it: "PRN
// .GR1" is the printer, but AUX/SMITH.GR1 is an ordinary file in a folder. LPT0 and COM10 show
// that the number has to be a single digit other than zero.
TEST(IsDeviceName, WindowsDevicesInAnyCaseWithAnyExtension) {
  for (const char* name : {"AUX", "aux.GR1", "LPT1.PRN", "RQ/con.txt", "/x/Nul", "COM9.CAL",
                           "lpt3", "PRN .GR1"})
    EXPECT_TRUE(IsDeviceName(name)) << name;
  for (const char* name : {"AUXILIAR.GR1", "LPT.PRN", "LPT0.PRN", "COM10", "PRINTOUT.PRN", "CONS",
                           "AUX/SMITH.GR1", ""})
    EXPECT_FALSE(IsDeviceName(name)) << name;
}

// A path splits into its folder and its name at the system's separators
// only, and a new file's name is upper-cased without touching its folder.
TEST(BaseNameAndDirName, SplitAtTheSystemsSeparators) {
  // The columns are the path, then what DirName, BaseName and NewFileName make of it. A bare name
  // has an empty folder, while a file at the root keeps the separator as its folder.
  struct {
    const char* path;
    const char* dir;
    const char* name;
    const char* created;
  } cases[] = {
#ifdef _WIN32
      {"C:\\RQ\\smith.gr1", "C:\\RQ", "smith.gr1", "C:\\RQ\\SMITH.GR1"},
      {"C:/RQ/smith.gr1", "C:/RQ", "smith.gr1", "C:/RQ/SMITH.GR1"},
      {"C:\\RQ/sub\\smith.gr1", "C:\\RQ/sub", "smith.gr1", "C:\\RQ/sub\\SMITH.GR1"},
      {"C:\\smith.gr1", "C:\\", "smith.gr1", "C:\\SMITH.GR1"},
      {"C:smith.gr1", "C:.", "smith.gr1", "C:SMITH.GR1"},
      {"d:fall93.cal", "d:.", "fall93.cal", "d:FALL93.CAL"},
      {"\\\\server\\rq\\smith.gr1", "\\\\server\\rq", "smith.gr1", "\\\\server\\rq\\SMITH.GR1"},
      {"\\smith.gr1", "\\", "smith.gr1", "\\SMITH.GR1"},
      {"RQ.D\\smith", "RQ.D", "smith", "RQ.D\\SMITH"},
      {"C:\\RQ\\", "C:\\RQ", "", "C:\\RQ\\"},
#endif
      {"/home/rq/smith.gr1", "/home/rq", "smith.gr1", "/home/rq/SMITH.GR1"},
      {"/smith.gr1", "/", "smith.gr1", "/SMITH.GR1"},
      {"data/smith.gr1", "data", "smith.gr1", "data/SMITH.GR1"},
      {"smith.gr1", "", "smith.gr1", "SMITH.GR1"},
      {"rq.d/smith", "rq.d", "smith", "rq.d/SMITH"},
#ifndef _WIN32
      // Linux names may hold what Windows takes for separators.
      {"data/c:back\\slash", "data", "c:back\\slash", "data/C:BACK\\SLASH"},
      {"c:smith.gr1", "", "c:smith.gr1", "C:SMITH.GR1"},
#endif
  };
  for (auto c : cases) {
    EXPECT_EQ(DirName(c.path), c.dir) << c.path;
    EXPECT_EQ(BaseName(c.path), c.name) << c.path;
    // The part before the name must stay exactly as given. On Windows C:smith.gr1 lies in "C:.",
    // the current folder of that drive, yet becomes C:SMITH.GR1; a backslash put after the colon
    // would move the file to the drive's root.
    EXPECT_EQ(NewFileName(c.path), c.created) << c.path;
  }
}

// A name is joined to its folder with the system's own separator, a full
// path stands as it is, and only the top of the tree has no parent.
TEST(JoinPath, FoldersNamesAndTops) {
  struct {
    const char* dir;
    const char* name;
    const char* joined;
  } cases[] = {
#ifdef _WIN32
      {"C:\\RQ", "A.CAL", "C:\\RQ\\A.CAL"},
      {"C:\\", "A.CAL", "C:\\A.CAL"},
      {"\\\\SERVER\\SHARE", "A.CAL", "\\\\SERVER\\SHARE\\A.CAL"},
      {"C:\\RQ", "D:\\DATA\\A.CAL", "D:\\DATA\\A.CAL"},
      {"C:\\RQ", "D:A.CAL", "D:A.CAL"},
      {"C:\\RQ", "\\DATA\\A.CAL", "\\DATA\\A.CAL"},
      {"C:\\RQ", "/DATA/A.CAL", "/DATA/A.CAL"},
      {"C:\\RQ", "SUB/A.CAL", "C:\\RQ\\SUB/A.CAL"},
#else
      {"/rq", "A.CAL", "/rq/A.CAL"},
      {"/", "A.CAL", "/A.CAL"},
      {"/rq", "/data/A.CAL", "/data/A.CAL"},
      {"/rq", "sub/A.CAL", "/rq/sub/A.CAL"},
#endif
  };
  // A folder that already ends in a separator gets no second one: / and A.CAL give /A.CAL. On
  // Windows a name with a drive or a leading separator also stands alone, so D:A.CAL is not put
  // under C:\RQ.
  for (auto c : cases) EXPECT_EQ(JoinPath(c.dir, c.name), c.joined) << c.dir << " " << c.name;

  // On Windows a top needs its drive letter, so a lone backslash is not one, and neither is a
  // folder that merely ends in a separator. Elsewhere the empty path is not a top.
  struct {
    const char* dir;
    bool top;
  } tops[] = {
#ifdef _WIN32
      {"C:\\", true}, {"D:/", true}, {"C:\\RQ", false}, {"C:\\RQ\\", false}, {"\\", false},
#else
      {"/", true}, {"/rq", false}, {"", false},
#endif
  };
  for (auto t : tops) EXPECT_EQ(IsTopFolder(t.dir), t.top) << t.dir;
}

class FileNamesTest : public test::ScreenTest {};

// The answer is the spelling on disk, whichever side has the capitals. A name with no match comes
// back unchanged, not empty, and with a path the folder stays in front of the name found.
TEST_F(FileNamesTest, ResolveNameIgnoresCase) {
  test::WriteFile("RQ_COLORS.DAT", "1");
  EXPECT_EQ(ResolveName("rq_colors.dat"), "RQ_COLORS.DAT");
  EXPECT_EQ(ResolveName("Rq_Colors.Dat"), "RQ_COLORS.DAT");
  EXPECT_EQ(ResolveName("missing.dat"), "missing.dat");
  test::WriteFile("lower.cal", "2");
  EXPECT_EQ(ResolveName("LOWER.CAL"), "lower.cal");
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  test::WriteFile("sub/FALL93.CAL", "x");
  EXPECT_EQ(ResolveName("sub/fall93.cal"), "sub/FALL93.CAL");
  std::string got;
  // Where the file system tells case apart, this read succeeds only if ReadWholeFile finds the
  // spelling on disk by itself.
  ASSERT_TRUE(ReadWholeFile("rq_colors.dat", got, 100));
  EXPECT_EQ(got, "1");
}

}  // namespace
}  // namespace rq
