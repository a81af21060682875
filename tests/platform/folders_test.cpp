/*
 * Checks folder listing, file searches and changes of the working folder against real entries on
 * disk. ListFolder, FindFiles and ForEachFile meet matching names mixed with hidden ones, folders
 * and, for the listing, links and a pipe. The last test removes the working folder while the
 * process stands in it and follows which calls throw a RunTimeStop and which report the loss by
 * their result.
 */
#include "platform/files/folders.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/files/replacing_save.h"
#include "platform/program/run_time_error.h"
#include "support/test_support.h"

namespace rq {
namespace {

class FoldersTest : public test::ScreenTest {};

// Sorted because a folder gives its entries in no set order; upper case sorts before lower, so
// b.cal comes after LINK.CAL.
std::vector<std::string> NamesOf(std::vector<FolderEntry> v) {
  std::vector<std::string> out;
  for (const auto& e : v) out.push_back(e.name);
  std::sort(out.begin(), out.end());
  return out;
}

// The pointer leads into the caller's vector and is good only while that vector lives unchanged;
// null means no entry has exactly this name, case included.
const FolderEntry* EntryNamed(const std::vector<FolderEntry>& v, const std::string& name) {
  for (const auto& e : v)
    if (e.name == name) return &e;
  return nullptr;
}

TEST_F(FoldersTest, ListingHoldsSubfoldersAndMatchingOrdinaryFilesOnly) {
  test::WriteFile("A.CAL", std::string(10, 'x'));
  test::WriteFile("b.cal", "xy");
  test::WriteFile("C.GR1", "x");
  test::WriteFile(".HIDDEN.CAL", "x");
  ASSERT_EQ(::mkdir("SUB", 0755), 0);
  ASSERT_EQ(::mkdir(".HID", 0755), 0);
  ASSERT_EQ(::mkdir("DIR.CAL", 0755), 0);  // a folder named like a match is a folder
#ifdef _WIN32  // links need rights a Windows user seldom has, and there are no FIFOs
  const std::vector<std::string> folders = {"DIR.CAL", "SUB"}, files = {"A.CAL", "b.cal"};
  std::filesystem::last_write_time(
      "b.cal", std::filesystem::file_time_type::clock::from_sys(
                   std::chrono::system_clock::from_time_t(1000000000)));
#else
  ASSERT_EQ(::symlink("SUB", "TOSUB"), 0);
  ASSERT_EQ(::symlink("A.CAL", "LINK.CAL"), 0);
  ASSERT_EQ(::symlink("NOWHERE", "DANGLING.CAL"), 0);
  ASSERT_EQ(::mkfifo("PIPE.CAL", 0644), 0);
  // The first element is the access time, left as it is by UTIME_OMIT; the second sets the
  // modification time that the listing must give back.
  struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "b.cal", times, 0), 0);
  // A link counts as what it leads to, so TOSUB is a folder and LINK.CAL a file; the dangling link
  // and the pipe belong to neither list.
  const std::vector<std::string> folders = {"DIR.CAL", "SUB", "TOSUB"},
                                 files = {"A.CAL", "LINK.CAL", "b.cal"};
#endif

  FolderListing l = ListFolder("*.cal");
  EXPECT_EQ(NamesOf(l.folders), folders);
  EXPECT_EQ(NamesOf(l.files), files);
  ASSERT_NE(EntryNamed(l.files, "A.CAL"), nullptr);
  EXPECT_EQ(EntryNamed(l.files, "A.CAL")->size, 10);
#ifndef _WIN32
  EXPECT_EQ(EntryNamed(l.files, "LINK.CAL")->size, 10);  // the file the link names
#endif
  EXPECT_EQ(EntryNamed(l.files, "b.cal")->time, 1000000000);

  // The same from elsewhere, and nothing from a folder that is not there.
  ASSERT_EQ(::chdir("SUB"), 0);
  // The working folder is now SUB, so .. is the folder listed before; the pattern in the other
  // case must find the same files.
  EXPECT_EQ(NamesOf(ListFolder("*.CAL", "..").files), files);
  EXPECT_TRUE(ListFolder("*.CAL", "../MISSING").files.empty());
}

TEST_F(FoldersTest, FindFilesSkipsHiddenFilesAndDirectories) {
  test::WriteFile("SMITH.GR1", "x");
  test::WriteFile("jones.gr1", "x");
  test::WriteFile(".HIDDEN.GR1", "x");
  // This name fits the pattern too, so only its prefix can keep it out of the result.
  test::WriteFile(std::string(kTempPrefix) + "1.GR1", "x");
  ASSERT_EQ(::mkdir("DIR.GR1", 0755), 0);
  std::vector<std::string> found = FindFiles("*.gr1");
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"SMITH.GR1", "jones.gr1"}));
}

TEST_F(FoldersTest, ForEachFileWalksAsFindFilesListsAndStopsWhenTold) {
  for (const char* name : {"A.GR1", "B.GR1", "C.GR1", "D.GR1"}) test::WriteFile(name, "x");
  test::WriteFile(".HIDDEN.GR1", "x");
  test::WriteFile("E.GR2", "x");
  ASSERT_EQ(::mkdir("DIR.GR1", 0755), 0);
  const std::vector<std::string> listed = FindFiles("*.GR1");
  ASSERT_EQ(listed.size(), 4u);
  // With stopAt 2 the callback returns true after the first name and false after the second, so
  // exactly two are seen; 4 stops on the last file.
  for (size_t stopAt : {size_t{1}, size_t{2}, size_t{4}}) {
    std::vector<std::string> seen;
    ForEachFile("*.GR1", ".", [&](const std::string& name) {
      seen.push_back(name);
      return seen.size() < stopAt;
    });
    // Neither side is sorted: the walk must give the names in the very order FindFiles does.
    EXPECT_EQ(seen, std::vector<std::string>(listed.begin(), listed.begin() + static_cast<long>(stopAt)));
  }
}

// Turns a RunTimeStop into its code, with 0 for a call that returned normally; any other exception
// passes through and fails the test.
int StopCode(const std::function<void()>& what) {
  try {
    what();
  } catch (const RunTimeStop& stop) {
    return stop.code;
  }
  return 0;
}

// A working folder that vanished is "path not found" wherever it is met.
TEST_F(FoldersTest, AVanishedFolderIsPathNotFoundEverywhere) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps the current folder from being removed";
#endif
  test::WriteFile("PLAIN", "x");
  ASSERT_EQ(::mkdir("GONE", 0755), 0);
  ASSERT_EQ(::chdir("GONE"), 0);
  ASSERT_EQ(::rmdir((dir + "/GONE").c_str()), 0);

  EXPECT_FALSE(CurrentDirectory().has_value());
  EXPECT_EQ(StopCode([] { WorkingDirectory(); }), dos_error::PathNotFound);
  const std::string base = dir;
  EXPECT_EQ(StopCode([&] { ReturnToDirectory(base + "/GONE"); }), dos_error::PathNotFound);
  // PLAIN exists but is a file, and that must give the same code as a missing folder.
  EXPECT_EQ(StopCode([&] { ReturnToDirectory(base + "/PLAIN"); }), dos_error::PathNotFound);
  EXPECT_FALSE(ChangeDirectory(base + "/GONE"));

  // Besides checking the way back, this takes the process out of the removed folder.
  EXPECT_EQ(StopCode([&] { ReturnToDirectory(base); }), 0);
  EXPECT_EQ(CurrentDirectory(), std::optional<std::string>(base));
}

}  // namespace
}  // namespace rq
