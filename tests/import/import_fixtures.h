// What the import tests stand on: a data folder in a fresh temporary
// folder, class files made through the data layer's encoders, and one run
// of the import with its output caught.
#pragma once
#include <sys/stat.h>

#include <sstream>
#include <string>

#include "import/import_run.h"
#include "support/district.h"
#include "support/test_support.h"

namespace rq::test {

// A student as the student form leaves one: fields as typed, no padding.
inline StudentRecord Pupil(const std::string& last, const std::string& first,
                           const std::string& sex = "F") {
  StudentRecord r = BlankStudent();
  r.lastName.set(last);
  r.firstName.set(first);
  r.sex.set(sex);
  r.street.set("1 MAIN ST");
  r.city.set("MAPLE FALLS");
  r.busRoute.set("NONE");
  r.attendanceCode.set("N");
  return r;
}

struct ImportResult {
  int code = -1;
  std::string out, err;
};

inline ImportResult ImportWith(const ImportOptions& options) {
  std::ostringstream out, err;
  ImportIo io{out, err};
  ImportResult r;
  r.code = RunImport(options, io);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The roster text as the file, imported from the data folder "data".
inline ImportResult ImportText(const std::string& csv, bool apply = false,
                               const std::string& calendar = "", bool attendance = false) {
  WriteFile("in.csv", csv);
  ImportOptions o;
  o.dataFolder = "data";
  o.file = "in.csv";
  o.apply = apply;
  o.calendar = calendar;
  o.attendance = attendance;
  return ImportWith(o);
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace rq::test
