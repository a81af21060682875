// What the export tests stand on: a temporary folder as the current one,
// small class files written through the data layer's encoders, a run of
// the export with its output caught, and CSV files read back by a strict
// reader that is not the program's own (Python's csv module where there is
// one), so the test sees what a real reader makes of them.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "export/export_run.h"
#include "support/district.h"
#include "support/test_support.h"

namespace rq::test {

// A student of the sample town; the day codes from entry 1, the rest spaces.
inline StudentRecord PupilRecord(const std::string& last, const std::string& first,
                           const std::string& codes = "") {
  StudentRecord r = BlankStudent();
  r.lastName.set(last);
  r.firstName.set(first);
  r.sex.set("F");
  r.street.set("1 MAIN ST");
  r.city.set("MAPLE FALLS");
  r.attendanceCode.set("N");
  for (size_t i = 0; i < codes.size(); ++i) r.setDayCode(static_cast<int>(i + 1), codes[i]);
  return r;
}

struct ExportResult {
  int code = -1;
  std::string out, err;
};

// One run in this process; the clock moves on by step seconds each time
// it is asked.
inline ExportResult ExportWith(const ExportOptions& options, double step = 0) {
  std::ostringstream out, err;
  double now = 0;
  ExportIo io{out, err, [&] { return now += step; }};
  ExportResult r;
  r.code = RunExport(options, io);
  r.out = out.str();
  r.err = err.str();
  return r;
}

using CsvRows = std::vector<std::vector<std::string>>;

// Rows that a helper script wrote with unit and record separators between
// fields and after rows: no field of ours holds either.
inline CsvRows SeparatedRows(const std::string& text) {
  CsvRows rows;
  size_t start = 0;
  for (size_t end; (end = text.find('\x1e', start)) != std::string::npos; start = end + 1) {
    std::vector<std::string> row;
    std::string line = text.substr(start, end - start);
    size_t from = 0;
    for (size_t cut; (cut = line.find('\x1f', from)) != std::string::npos; from = cut + 1)
      row.push_back(line.substr(from, cut - from));
    row.push_back(line.substr(from));
    rows.push_back(row);
  }
  return rows;
}

#ifndef _WIN32
// The rows of a CSV file as Python's csv module reads them (strict, so a
// malformed quote is an error, not a guess).
inline CsvRows PythonCsvRows(const std::string& path) {
  const std::string script =
      "import csv, sys\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "    rows = list(csv.reader(f, strict=True))\n"
      "for row in rows:\n"
      "    sys.stdout.buffer.write(('\\x1f'.join(row) + '\\x1e').encode('utf-8'))\n";
  WriteFile("read_csv.py", script);
  return SeparatedRows(RunCommand("python3 read_csv.py '" + path + "'"));
}
#endif

// The rows of CSV text read strictly as RFC 4180 has them: a quote out of
// place or left open fails the test rather than being guessed at.
inline CsvRows StrictCsvRows(const std::string& text) {
  CsvRows rows;
  std::vector<std::string> row;
  const size_t n = text.size();
  const auto fieldEnds = [&](size_t i) {
    return i >= n || text[i] == ',' || text[i] == '\r' || text[i] == '\n';
  };
  size_t i = 0;
  while (i < n) {
    std::string field;
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= n) {
          ADD_FAILURE() << "a quoted field left open";
          return {};
        }
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            ++i;
          } else {
            break;
          }
        }
        field += text[i];
      }
      if (!fieldEnds(++i)) {
        ADD_FAILURE() << "text after a closing quote at byte " << i;
        return {};
      }
    } else {
      for (; !fieldEnds(i); ++i) {
        if (text[i] == '"') {
          ADD_FAILURE() << "a quote inside an unquoted field at byte " << i;
          return {};
        }
        field += text[i];
      }
    }
    row.push_back(field);
    if (i < n && text[i] == ',') {
      if (++i == n) row.emplace_back();
      continue;
    }
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
    rows.push_back(row);
    row.clear();
  }
  return rows;
}

// The rows of a CSV file as an independent reader makes them: Python's csv
// module, or on Windows, which has no Python here, the strict reader above.
inline CsvRows CsvRowsOf(const std::string& path) {
#ifdef _WIN32
  return StrictCsvRows(ReadFile(path));
#else
  return PythonCsvRows(path);
#endif
}

// The rows whose first field is the class file.
inline CsvRows RowsOf(const CsvRows& rows, const std::string& classFile) {
  CsvRows out;
  for (const auto& r : rows)
    if (!r.empty() && r[0] == classFile) out.push_back(r);
  return out;
}

}  // namespace rq::test
