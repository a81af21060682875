/*
 * Turns one local calendar time into a time_t and stamps it on an existing path as its last write
 * time, through a file handle on Windows and utime elsewhere. A new file is written first and
 * dated last, as writing would move the date again.
 */
#include "support/fixed_file_date.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <utime.h>
#endif

#include <ctime>

#include "support/test_support.h"

namespace rq::test {

void GiveFixedDate(const std::string& path) {
  std::tm t{};
  t.tm_year = 93;
  t.tm_mon = 8;
  t.tm_mday = 1;
  t.tm_hour = 8;
  t.tm_min = 30;
  // Minus one has mktime work out whether summer time holds that day, so 8:30 stays 8:30 local.
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
#ifdef _WIN32
  // The C library's utime opens no folder there; the handle's own call does.
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  const ULONGLONG steps = static_cast<ULONGLONG>(when) * 10000000 + 116444736000000000ULL;
  const FILETIME fixed{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
  const BOOL set = SetFileTime(h, nullptr, nullptr, &fixed);
  // Closed before the assertion, which returns from the function on failure and would leave the
  // handle open.
  CloseHandle(h);
  ASSERT_TRUE(set) << path;
#else
  const utimbuf fixed{when, when};
  ASSERT_EQ(::utime(path.c_str(), &fixed), 0) << path;
#endif
}

void LayDatedFile(const std::string& path, size_t size) {
  WriteFile(path, std::string(size, 'x'));
  GiveFixedDate(path);
}

}  // namespace rq::test
