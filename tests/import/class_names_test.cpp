// Class names from the file reach no file outside the data folder: a path
// of either system, a drive, a control byte or any name the program would
// not make is a refused line, in the preview and in --apply alike, and no
// file anywhere changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "import/import_fixtures.h"

namespace rq {
namespace {

namespace fs = std::filesystem;
using test::Contains;
using test::Pupil;

// Every file under the folder, hidden ones and subfolders included, with
// its bytes: what "nothing changed" is held against.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    files[e.path().lexically_relative(folder).generic_string()] =
        e.is_regular_file() ? test::ReadFile(e.path().string()) : "(not a file)";
  return files;
}

const SchoolCalendarTable kDays = test::CalendarOfDates({"09/01/26", "09/02/26"});

// The data folder "data" holds SMITH.GR1; its sibling "o" holds another
// district's SMITH.GR1, which a path from data would reach.
class ClassNamesTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    for (const char* folder : {"data", "data/export", "o"}) fs::create_directory(folder);
    for (const char* folder : {"data", "o"}) {
      test::WriteClassFile(std::string(folder) + "/SMITH.GR1", {Pupil("ADAMS", "AL", "F")}, &kDays);
      test::WriteCalendarFile(std::string(folder) + "/SMITH.CR1", kDays);
    }
    test::WriteCalendarFile("data/FALL26.CAL", kDays);
    top = fs::current_path();
  }
  fs::path top;
};

struct Form {
  const char* name;  // what the case is
  std::string text;  // as the file's class_file (a grade's extension added for class)
  const char* reason;
};

// The forms each column is tried with; the absolute ones are made from
// the test's own folder.
std::vector<Form> Forms(const fs::path& top) {
  const std::string absolute = (top / "o" / "SMITH").string();
  return {
      {"up to the sibling", "../o/SMITH", "is a path; a class is named by its bare name"},
      {"up, the other separator", "..\\o\\SMITH", "is a path; a class is named by its bare name"},
      {"down into a subfolder", "export/X", "is a path; a class is named by its bare name"},
      {"up and down again", "export/../SMITH", "is a path; a class is named by its bare name"},
      {"an absolute path", absolute, "is a path; a class is named by its bare name"},
      {"a drive's working folder", "C:SMITH", "names a drive; a class is named by its bare name"},
      {"a drive's root", "C:\\o\\SMITH", "is a path; a class is named by its bare name"},
      {"a control byte", "SM\x1BTH", "holds a control character; no class name does"},
      {"a name of dots", "..", "is no class name (1 to 8 letters, digits or _, a period, the grade code)"},
      {"a name too long", "SMITHSONS", "is no class name (1 to 8 letters, digits or _, a period"},
      {"a blank in the name", "SM TH", "is no class name (1 to 8 letters, digits or _, a period"},
  };
}

// What one run said and did, each form in each column, each way of
// running: a refused line with its line and column, and no file changed.
void ExpectRefused(const std::string& csv, const std::string& dataFolder, bool apply, bool attendance,
                   const std::string& calendar, const std::string& where, const Form& form,
                   const fs::path& top) {
  SCOPED_TRACE(std::string(form.name) + (apply ? ", --apply" : ", preview") + ", data folder " + dataFolder);
  const std::map<std::string, std::string> sibling = FilesUnder(top / "o");
  const std::map<std::string, std::string> data = FilesUnder(top / "data");
  test::WriteFile((top / "in.csv").string(), csv);
  ImportOptions o;
  o.dataFolder = dataFolder;
  o.file = (top / "in.csv").string();
  o.apply = apply;
  o.attendance = attendance;
  o.calendar = calendar;
  test::ImportResult r = test::ImportWith(o);
  EXPECT_EQ(r.code, kImportRefused) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "  refused: line 2, " + where + ": ")) << r.out;
  EXPECT_TRUE(Contains(r.out, form.reason)) << r.out;
  EXPECT_TRUE(Contains(r.out, attendance ? "rq_import: 0 days to change, 0 unchanged, 1 line refused\n"
                                         : "rq_import: 0 to add, 0 to change, 0 unchanged,"))
      << r.out;
  EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
  EXPECT_EQ(FilesUnder(top / "o"), sibling) << "a file outside the data folder changed";
  EXPECT_EQ(FilesUnder(top / "data"), data) << "a file of the data folder changed";
}

// The data folder as the current one (where a path from the file once
// stood as it was) and as a full path.
std::vector<std::string> DataFolders(const fs::path& top) { return {".", (top / "data").string()}; }

TEST_F(ClassNamesTest, ARosterClassFileThatIsNoBareNameIsRefused) {
  for (const Form& form : Forms(top))
    for (bool apply : {false, true})
      for (const std::string& folder : DataFolders(top)) {
        fs::current_path(folder == "." ? top / "data" : top);
        ExpectRefused("class_file,last_name,first_name,sex\r\n" + form.text + ".GR1,ADAMS,AL,M\r\n", folder,
                      apply, false, "FALL26.CAL", "column 1 (class_file)", form, top);
      }
}

TEST_F(ClassNamesTest, ARosterClassThatIsNoBareNameIsRefusedWithOrWithoutACalendar) {
  for (const Form& form : Forms(top))
    for (bool apply : {false, true})
      for (const char* calendar : {"", "FALL26.CAL"})
        for (const std::string& folder : DataFolders(top)) {
          fs::current_path(folder == "." ? top / "data" : top);
          ExpectRefused("last_name,first_name,sex,class,grade\r\nADAMS,AL,M," + form.text + ",gr1\r\n", folder,
                        apply, false, calendar, "column 4 (class)", form, top);
        }
}

TEST_F(ClassNamesTest, AnAttendanceClassFileThatIsNoBareNameIsRefused) {
  for (const Form& form : Forms(top))
    for (bool apply : {false, true})
      for (const std::string& folder : DataFolders(top)) {
        fs::current_path(folder == "." ? top / "data" : top);
        ExpectRefused("last_name,first_name,class_file,date,day_code\r\nADAMS,AL," + form.text +
                          ".GR1,2026-09-01,F\r\n",
                      folder, apply, true, "", "column 3 (class_file)", form, top);
      }
}

// The same lines with the bare name are taken: the refusals above are of
// the names, not of the lines.
TEST_F(ClassNamesTest, TheBareNameOfTheSameLinesIsTaken) {
  test::WriteFile("in.csv", "last_name,first_name,sex,class,grade\r\nADAMS,AL,M,smith,gr1\r\n");
  ImportOptions o;
  o.dataFolder = "data";
  o.file = "in.csv";
  o.apply = true;
  test::ImportResult r = test::ImportWith(o);
  EXPECT_EQ(r.code, kImportDone) << r.out;
  EXPECT_TRUE(Contains(r.out, "SMITH.GR1: 0 to add, 1 to change")) << r.out;
  EXPECT_EQ(test::ClassInFile("data/SMITH.GR1")[1].sex.str(), "M");
  EXPECT_EQ(test::ClassInFile("o/SMITH.GR1")[1].sex.str(), "F");
}

}  // namespace
}  // namespace rq
