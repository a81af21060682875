// The start files' texts: RQ.BAT for cmd.exe on Windows.
#include "install/start_files.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Echo off, the folder as it is on disk in quotes (spaces and all, with
// backslashes), the program in it, and back to where the user was.
TEST(StartFiles, WindowsBatchFileEchoesNothingAndGoesBack) {
  EXPECT_EQ(WindowsBatchFileText("D:/Attendance Office", "RQ.EXE"),
            "@ECHO OFF\r\nPUSHD \"D:\\Attendance Office\"\r\n\"RQ.EXE\"\r\nPOPD\r\n");
  EXPECT_EQ(WindowsBatchFileText("C:\\RQ_27", "rq.exe"),
            "@ECHO OFF\r\nPUSHD \"C:\\RQ_27\"\r\n\"rq.exe\"\r\nPOPD\r\n");
}

}  // namespace
}  // namespace rq
