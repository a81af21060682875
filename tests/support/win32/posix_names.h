// The few POSIX C library calls the tests make that MinGW's runtime lacks,
// on Windows' own calls; the Windows test build includes this in every
// test source, so the tests read the same on both systems.
#pragma once
#ifdef _WIN32

#include <direct.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && ::getenv(name)) return 0;
  return ::_putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) { return ::_putenv_s(name, "") == 0 ? 0 : -1; }

// Windows folders have no permission bits.
inline int mkdir(const char* path, int /*mode*/) { return ::_mkdir(path); }

// A "/tmp/NAME-XXXXXX" pattern makes the folder under Windows' temporary
// folder; the X's become letters and the pattern gets the folder's path
// when it fits.
inline char* mkdtemp(char* pattern) {
  std::string base = pattern;
  if (base.rfind("/tmp/", 0) == 0) base = base.substr(5);
  const auto stem = base.substr(0, base.size() - 6);
  static thread_local std::mt19937 random{std::random_device{}()};
  static thread_local std::string made;
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = stem;
    for (int i = 0; i < 6; ++i) name += static_cast<char>('a' + random() % 26);
    std::error_code error;
    auto path = std::filesystem::temp_directory_path(error) / name;
    if (error) return nullptr;
    if (std::filesystem::create_directory(path, error)) {
      made = path.string();
      if (made.size() <= std::strlen(pattern)) std::strcpy(pattern, made.c_str());
      return made.data();
    }
  }
  return nullptr;
}

#endif
