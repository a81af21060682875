// Small builders of hand-made file bytes for the data tests.
#pragma once
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/replacing_save.h"
#include "platform/files/folders.h"
#include "support/headless.h"

namespace rq::test {

// One 11-byte calendar record, laid out by hand.
inline std::string CalendarRecord(uint8_t dateLength, const std::string& date8, uint8_t codeLength,
                                  char code) {
  std::string r(1, static_cast<char>(dateLength));
  r += date8.substr(0, 8);
  r.resize(9, '\0');
  r += static_cast<char>(codeLength);
  r += code;
  return r;
}

// n records of school days in September, October, ... (20 a month), each
// with a space code, starting on 09/01/93.
inline std::string CalendarRecords(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    int month = 9 + i / 20;
    int year = 93;
    if (month > 12) {
      month -= 12;
      year = 94;
    }
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, 1 + i % 20, year);
    out += CalendarRecord(8, date, 1, ' ');
  }
  return out;
}

// A text field of capacity n: length byte, then the text padded with fill.
inline std::string FieldBytes(const std::string& text, size_t capacity, char fill = '\0',
                         int length = -1) {
  std::string f(1, static_cast<char>(length < 0 ? text.size() : static_cast<size_t>(length)));
  f += text;
  f.resize(1 + capacity, fill);
  return f;
}

// A student record of 410 bytes built field by field.
inline std::string StudentRecordBytes(const std::string& first, const std::string& last,
                                 const std::string& dayCodes, char fill = '\0') {
  return FieldBytes(first, 15, fill) + FieldBytes(last, 25, fill) + FieldBytes("F", 1, fill) +
         FieldBytes("12 ELM ST", 30, fill) + FieldBytes("SPRINGFIELD", 20, fill) + FieldBytes("ROUTE 9", 25, fill) +
         FieldBytes("555", 3, fill) + FieldBytes("1234", 4, fill) + FieldBytes("N", 1, fill) +
         FieldBytes("PAT " + last, 20, fill) + FieldBytes(dayCodes, 255, fill);
}

// True when text stood at (col, row) on the screen at some key read (from
// the key numbered from on).
inline bool SeenAt(const HeadlessBackend& backend, int col, int row, const std::string& text,
                   size_t from = 0) {
  size_t at = static_cast<size_t>((row - 1) * 81 + (col - 1));  // rows end in '\n'
  const auto& screens = backend.screensAtKeys();
  for (size_t i = from; i < screens.size(); ++i) {
    const std::string& s = screens[i];
    if (s.size() >= at + text.size() && s.compare(at, text.size(), text) == 0) return true;
  }
  return false;
}

// The ordinary files of the current folder matching mask, sorted.
inline std::vector<std::string> FindAll(const std::string& mask) {
  std::vector<std::string> names = FindFiles(mask);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rq::test
