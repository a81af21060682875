#include "install/install_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/replacing_save.h"
#include "support/test_support.h"

namespace rq {
namespace {

// The main program's cleanup at Quit in the install folder leaves an
// install's staged files alone while the install is under way.
TEST(StagedFiles, AStagedFileSurvivesACleanupUntilItIsPutInPlace) {
  const std::string dir = test::MakeTempDir();
  {
    InstallFolder folder = OpenInstallFolder(dir);
    StagedFiles staged;
    staged.write("installed bytes", folder, "RQ.BAT", 0644, false);
    RemoveStaleTemporaries(dir);
    staged.commit();
  }
  EXPECT_EQ(test::ReadFile(dir + "/RQ.BAT"), "installed bytes");
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_NE(e.path().filename().string().rfind(kTempPrefix, 0), 0u) << e.path();
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq
