// The Windows zip as a user unpacks it: one Rollquill folder with a
// README.TXT, the manual and README in CR LF, and programs that say what
// they are (version, manifest and icon resources).
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "wine/wine_support.h"

namespace rq {
namespace {

using test::RunCommand;
using test::ShellQuoted;

// A lone CR passes; only an LF without a CR before it fails, so "a\r\nb\n" is refused at its last
// character.
bool EveryLineEndsInCrLf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  // The loop finds nothing wrong in an empty text or an unfinished last line, so both are refused
  // here; the empty test must come first, as back() needs a character.
  return !text.empty() && text.back() == '\n';
}

TEST(WindowsZip, OneRollquillFolderWithItsReadmeAndEveryProgram) {
  if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
  // The zip lies beside the distribution folder, not in it.
  const std::string zip = test::WindowsDist() + "/../rollquill-windows.zip";
  const std::string listing = RunCommand("unzip -l " + ShellQuoted(zip));
  // unzip -l puts the name last on its line, so the leading space and the newline pin the whole
  // entry: "dist/Rollquill/README.TXT" would not match.
  for (const char* name : {"README.TXT", "INSTALL.EXE", "RQ_104A.EXE", "RQ_104A.DOC", "RQ_COLORS.DAT",
                           "RQ_MONO.DAT", "RQ_EXPORT.EXE", "RQ_IMPORT.EXE", "RQ_RESTORE.EXE"})
    EXPECT_NE(listing.find(std::string(" Rollquill/") + name + "\n"), std::string::npos)
        << name << "\n" << listing;
  EXPECT_EQ(listing.find(" dist/"), std::string::npos) << listing;
  // These copies are read from the distribution folder, not out of the zip.
  for (const char* text : {"README.TXT", "RQ_104A.DOC"})
    EXPECT_TRUE(EveryLineEndsInCrLf(test::ReadFile(test::WindowsDist() + "/" + text))) << text;
  const std::string readme = test::ReadFile(test::WindowsDist() + "/README.TXT");
  EXPECT_NE(readme.find("INSTALL.EXE"), std::string::npos);
  EXPECT_NE(readme.find("RQ_104A.DOC"), std::string::npos);
}

TEST(WindowsZip, EachProgramCarriesVersionManifestAndIcon) {
  if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
  for (const char* program :
       {"RQ_104A.EXE", "INSTALL.EXE", "RQ_EXPORT.EXE", "RQ_IMPORT.EXE", "RQ_RESTORE.EXE"}) {
    SCOPED_TRACE(program);
    const std::string path = ShellQuoted(test::WindowsDist() + "/" + program);
    // The dump gives resource IDs in hex, so types 14, 16 and 24 are sought as 0x0e, 0x10 and
    // 0x18.
    const std::string dump = RunCommand("x86_64-w64-mingw32-objdump -p " + path);
    // The resource types: 3 icon, 14 its group, 16 version, 24 manifest.
    for (const char* type : {"Entry: ID: 0x000003,", "Entry: ID: 0x00000e,", "Entry: ID: 0x000010,",
                             "Entry: ID: 0x000018,"})
      EXPECT_NE(dump.find(type), std::string::npos) << type;
    const std::string bytes = test::ReadFile(test::WindowsDist() + "/" + program);
    EXPECT_NE(bytes.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
    std::string version;
    // Version resources hold UTF-16LE text, so each letter is followed by a zero byte: 14 letters
    // make 28 bytes. The braces matter, since parentheses would take c as a repeat count.
    for (char c : std::string("ProductVersion")) version += std::string{c, '\0'};
    EXPECT_NE(bytes.find(version), std::string::npos);
  }
}

}  // namespace
}  // namespace rq
