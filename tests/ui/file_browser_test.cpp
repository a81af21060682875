#include "ui/file_browser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "support/test_support.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {
namespace {

using test::WriteFile;

// The path of a name under folders below the given one, as this system joins it.
std::string Under(std::string folder, std::initializer_list<const char*> names) {
  for (const char* n : names) folder = JoinPath(folder, n);
  return folder;
}

std::string Cwd() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? buf : "";
}

class FileBrowserTest : public test::ScreenTest {
 protected:
  // Screen row holding the entry, or 0.
  int rowOf(const std::string& name) const {
    for (int r = 7; r <= 20; ++r)
      if (row(r).find(" " + name + " ") != std::string::npos) return r;
    return 0;
  }
};

TEST_F(FileBrowserTest, ListsMatchingFilesOnlyWithCountAndSize) {
  WriteFile("A.CAL", std::string(10, 'x'));
  WriteFile("b.cal", std::string(5, 'x'));
  WriteFile("C.GR1", "x");
  WriteFile(".hidden.cal", "x");
  ::mkdir("SUB", 0755);
  keys({key::Esc});
  BrowseResult r = BrowseFiles("*.CAL");
  EXPECT_FALSE(r.chosen);
  EXPECT_TRUE(seenOnScreen("  Directory of Files  "));
  EXPECT_TRUE(seenOnScreen(" A.CAL "));
  EXPECT_TRUE(seenOnScreen(" b.cal "));
  EXPECT_TRUE(seenOnScreen("<DIR>"));
  EXPECT_TRUE(seenOnScreen(" SUB "));
  EXPECT_FALSE(seenOnScreen("C.GR1"));
  EXPECT_FALSE(seenOnScreen("hidden"));
  EXPECT_TRUE(seenOnScreen(" 2 files  15 bytes"));
}

// ".." and the subfolders stand first, but the browser opens on the first
// matching file, so a reflex Enter picks it.
TEST_F(FileBrowserTest, OpensOnTheFirstFileAndEnterChoosesItAsAnAbsolutePath) {
  WriteFile("A.CAL", "x");
  ::mkdir("sub", 0755);
  keys({key::Enter});
  BrowseResult r = BrowseFiles("*.cal");
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(Cwd(), {"A.CAL"}));
}

// With no match here but a subfolder, the subfolders are listed (the first
// highlighted) instead of asking for a name.
TEST_F(FileBrowserTest, NoMatchButSubfoldersListsTheSubfolders) {
  ::mkdir("sub", 0755);
  WriteFile("sub/X.CAL", "x");
  const std::string top = Cwd();
  keys({key::Enter, key::Enter});
  BrowseResult r = BrowseFiles("*.CAL");
  EXPECT_TRUE(seenOnScreen(" 0 files  0 bytes"));
  EXPECT_FALSE(seenOnScreen("No files"));
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(top, {"sub", "X.CAL"}));
}

TEST_F(FileBrowserTest, EnterOnADirectoryOpensItAndTheChoiceIsMadeThere) {
  WriteFile("A.CAL", "x");
  ::mkdir("sub", 0755);
  WriteFile("sub/X.CAL", "x");
  const std::string top = Cwd();
  keys({key::Up, key::Enter, key::Enter});  // up from A.CAL to "sub", then X.CAL
  BrowseResult r = BrowseFiles("*.CAL");
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(top, {"sub", "X.CAL"}));
  EXPECT_EQ(Cwd(), Under(top, {"sub"}));
}

TEST_F(FileBrowserTest, AltBGoesToTheParent) {
  WriteFile("A.CAL", "x");
  ::mkdir("sub", 0755);
  WriteFile("sub/X.CAL", "x");
  const std::string top = Cwd();
  ASSERT_EQ(::chdir("sub"), 0);
  keys({key::AltB, key::End, key::Enter});
  BrowseResult r = BrowseFiles("*.CAL");
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(top, {"A.CAL"}));
}

// The top of the tree ("/", or the drive's root on Windows) has no parent to
// list or go back to.
TEST_F(FileBrowserTest, TheTopFolderHasNoParent) {
#ifdef _WIN32
  const std::string top = dir.substr(0, 3);
#else
  const std::string top = "/";
#endif
  ASSERT_TRUE(IsTopFolder(top)) << top;
  ASSERT_EQ(::chdir(top.c_str()), 0);
  keys({key::AltB, key::Esc});
  BrowseFiles("*.CAL");
  for (const std::string& shown : backend.screensAtKeys()) EXPECT_EQ(shown.find(" .. "), std::string::npos);
  EXPECT_EQ(Cwd(), top);
}

TEST_F(FileBrowserTest, AltCChangesDirectoryAndABadPathStays) {
  WriteFile("A.CAL", "x");
  ::mkdir("other", 0755);
  WriteFile("other/Z.CAL", "x");
  const std::string top = Cwd();
  keys({key::AltC});
  type("nowhere");
  keys({key::Enter, ' ', key::AltC});  // a key ends the message
  type(Under(top, {"other"}));
  keys({key::Enter, key::End, key::Enter});
  BrowseResult r = BrowseFiles("*.CAL");
  EXPECT_TRUE(seenOnScreen(" No such directory "));
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(top, {"other", "Z.CAL"}));
}

// A full path longer than the field's 42 columns is taken whole: the field
// scrolls to keep the cursor in view, showing the path's end.
TEST_F(FileBrowserTest, AltCTakesAPathLongerThanItsField) {
  const std::string deep = "a-folder-with-a-long-name/and-another-one-below-it/and-a-third";
  std::filesystem::create_directories(deep);
  WriteFile(deep + "/Z.CAL", "x");
  const std::string top = Cwd();
  const std::string typed = Under(top, {"a-folder-with-a-long-name", "and-another-one-below-it",
                                        "and-a-third"});
  ASSERT_GT(typed.size(), 60u);
  keys({key::AltC});
  type(typed);
  keys({key::Enter, key::End, key::Enter});
  BrowseResult r = BrowseFiles("*.CAL");
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(top, {"a-folder-with-a-long-name", "and-another-one-below-it",
                                "and-a-third", "Z.CAL"}));
  EXPECT_TRUE(seenOnScreen(typed.substr(typed.size() - 41)));
}

TEST_F(FileBrowserTest, SortingBySizeUpAndDown) {
  WriteFile("BIG.CAL", std::string(300, 'x'));
  WriteFile("MID.CAL", std::string(200, 'x'));
  WriteFile("SMALL.CAL", std::string(100, 'x'));
  // F2 three times: name, extension, size. Then F3 for descending.
  keys({key::F2, key::F2, key::F2, key::Esc});
  BrowseFiles("*.CAL");
  // The last screen before Esc shows the size order.
  const std::string& shown = backend.screensAtKeys().back();
  size_t s = shown.find(" SMALL.CAL"), m = shown.find(" MID.CAL"), b = shown.find(" BIG.CAL");
  EXPECT_LT(s, m);
  EXPECT_LT(m, b);
  EXPECT_NE(shown.find("Size Up"), std::string::npos);

  keys({key::F2, key::F2, key::F2, key::F3, key::Home, key::Down, key::Enter});
  BrowseResult r = BrowseFiles("*.CAL");
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(Cwd(), {"BIG.CAL"}));
}

TEST_F(FileBrowserTest, ALetterJumpsToTheNextEntryBeginningWithIt) {
  for (const char* n : {"ALPHA.CAL", "BETA.CAL", "BRAVO.CAL", "CHARLIE.CAL"}) WriteFile(n, "x");
  keys({key::F2, 'b', 'B', key::Enter});
  BrowseResult r = BrowseFiles("*.CAL");
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(Cwd(), {"BRAVO.CAL"}));
}

TEST_F(FileBrowserTest, NoMatchingFileAsksForATypedName) {
  struct Case {
    const char* typed;
    int endKey;
    bool chosen;
  } cases[] = {
      {"new.cal", key::Enter, true},
      {"new.cal", key::Esc, false},
      {"", key::Enter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type(c.typed);
    keys({c.endKey});
    BrowseResult r = BrowseFiles("*.CAL");
    EXPECT_TRUE(seenOnScreen("  No files  - enter filename  "));
    EXPECT_EQ(r.chosen, c.chosen);
    if (c.chosen) {
      EXPECT_EQ(r.path, Under(Cwd(), {"new.cal"}));
    }
  }
}

TEST_F(FileBrowserTest, ATypedDirectoryOpensIt) {
  ::mkdir("sub", 0755);
  WriteFile("sub/X.CAL", "x");
  const std::string top = Cwd();
  type("sub");
  keys({key::Enter, key::Down, key::Enter});
  BrowseResult r = BrowseFiles("*.CAL");
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(top, {"sub", "X.CAL"}));
}

TEST_F(FileBrowserTest, CallersTitleAndEscLineStayAndTheBoxIsRemovedAfter) {
  WriteFile("A.CAL", "x");
  TitleBox(" Select Calendar ");
  EscBox(" Press ESC to QUIT ");
  const std::string before = screenText();
  keys({key::AltZ, key::AltZ, key::Esc});
  BrowseFiles("*.CAL");
  for (const std::string& s : backend.screensAtKeys()) {
    EXPECT_NE(s.find(" Select Calendar "), std::string::npos);
    EXPECT_NE(s.find(" Press ESC to QUIT "), std::string::npos);
  }
  EXPECT_EQ(screenText(), before);
}

TEST_F(FileBrowserTest, AltZShortBoxStillChooses) {
  for (const char* n : {"A1.CAL", "A2.CAL", "A3.CAL", "A4.CAL", "A5.CAL", "A6.CAL", "A7.CAL"})
    WriteFile(n, "x");
  keys({key::F2, key::AltZ, key::End, key::Enter});
  BrowseResult r = BrowseFiles("*.CAL");
  // The long box shows all seven; the short one only the first few.
  const auto& screens = backend.screensAtKeys();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_NE(screens[1].find(" A7.CAL "), std::string::npos);
  EXPECT_EQ(screens[2].find(" A7.CAL "), std::string::npos);
  EXPECT_NE(screens[2].find(" A1.CAL "), std::string::npos);
  ASSERT_TRUE(r.chosen);
  EXPECT_EQ(r.path, Under(Cwd(), {"A7.CAL"}));
}

// A cursor step within the view rewrites only the rows it changes: after
// steps, a scroll and steps back, exactly one row is highlighted, where
// the highlight stands.
TEST_F(FileBrowserTest, CursorStepsLeaveOneHighlightedRow) {
  for (int i = 0; i < 30; ++i) WriteFile("CLASS" + std::to_string(10 + i) + ".GR1", "x");
  struct Case {
    int downs, ups;
    int row;  // ".." on row 7, the first file on row 8, 14 rows shown
  } cases[] = {{0, 0, 8}, {5, 0, 13}, {15, 0, 20}, {15, 3, 17}, {15, 14, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.downs) + " down, " + std::to_string(c.ups) + " up");
    keys(std::vector<int>(static_cast<size_t>(c.downs), key::Down));
    keys(std::vector<int>(static_cast<size_t>(c.ups), key::Up));
    EXPECT_THROW(BrowseFiles("*.GR1"), KeysExhausted);  // the screen as the last key left it
    for (int r = 7; r <= 20; ++r)
      EXPECT_EQ(TheScreen().at(12, r).attr == HelpAttr(), r == c.row) << "row " << r;
    TheScreen().clear(StandardAttr());
  }
}

// The folder's path under the title keeps its end and stays inside the
// frame, however deep the folder.
TEST_F(FileBrowserTest, ALongFolderPathKeepsItsEndInsideTheFrame) {
  const std::string parent = JoinPath(dir, std::string(70, 'd'));
  const std::string folder = JoinPath(parent, "last_folder");
  ASSERT_EQ(::mkdir(parent.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  WriteFile("A.CAL", "x");
  keys({key::Esc});
  BrowseFiles("*.CAL");
  const std::string shown = backend.screensAtKeys().front().substr(4 * 81, 80);
  EXPECT_EQ(shown.substr(10, 59), "\xB3 ..." + folder.substr(folder.size() - 52) + " \xB3") << shown;
}

}  // namespace
}  // namespace rq
