// What the tests that stop a save path at each of its file operations
// share, on Linux and on Windows: the district they lay, the keys they
// type, the files they compare after a stop, and the log of the whole
// versions a run's renames put in place.
#pragma once
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_operation_seam.h"
#include "platform/console/keys.h"

namespace rq::test {

// CLASS01.GR1, CLASS02.GR1, ...
std::string ClassName(int i);
// CLASS01.GR1, CLASS01.CR1, CLASS02.GR1, ... up to classes.
std::vector<std::string> ClassesAndCalendars(int classes);
// A calendar of the weekdays from 08/24/26, as FALL26.CAL and every class
// calendar hold it.
std::string CalendarBytes();
// Fifty slots, each holding ANN of the last name given.
std::string ClassBytesOfAnn(const std::string& lastName);
// Classes 1 to classes, each with its class calendar, the master calendar
// FALL26.CAL and a colour file.
void LayDistrict(const std::string& dir, int classes);
// Today's backup of CLASS01.GR1 and its calendar, both other than the
// district's, and their restore.
void LayTodaysBackupOfClass01(const std::string& dir);
void RestoreClass01FromToday();

std::vector<int> Keys(std::initializer_list<std::vector<int>> parts);
std::vector<int> Text(const std::string& text);
// Grade level gr1 in the picker.
inline const std::vector<int> kGr1 = {key::Down, key::Down, key::Down, key::Down,
                                      key::Down, key::Down, key::Enter};

// Every file under dir by its path from dir, with its bytes. The journal
// and the backups are named and stamped with the time of each change and
// are left out; temporary, lock and rename note files are no data.
std::map<std::string, std::string> FilesIn(const std::string& dir);
// The backups under dir by their path from dir, with their bytes; with
// left the temporary files a copy left as well.
std::map<std::string, std::string> BackupsIn(const std::string& dir, std::set<std::string>* left = nullptr);

// The files the whole lines of dir's journal name, in their file column or
// as the old or new name of a whole file; a line a stop cut is none.
std::set<std::string> JournalledFiles(const std::string& dir);

// Each file of before changed in now (as FilesIn gives them, for dir)
// whose journal line or today's backup copy of its old bytes is not in
// dir: "NAME changed without its journal line" or "... backup copy".
std::vector<std::string> ChangesWithoutRecords(const std::string& dir,
                                               const std::map<std::string, std::string>& before,
                                               const std::map<std::string, std::string>& now);

// Adds the bytes at path under its name from the working folder to the
// log of whole versions: "name NUL size NUL bytes" records.
void LogVersion(const std::string& log, const std::string& path);
// Each whole version the log holds, by name.
std::map<std::string, std::set<std::string>> ReadVersions(const std::string& log);

// Logs the version each rename of a run puts in place, told every file
// operation under the seam's lock. A rename is looked at by the thread that
// made it, at its next operation, when the rename has surely returned:
// read from another thread, the file may still be its old self, and on
// Windows that reader's handle refuses the rename it waits for. With no
// log it does nothing.
class RenamedVersions {
 public:
  explicit RenamedVersions(std::string log) : log_(std::move(log)) {}
  void operation(FileOperation op, const std::string& path);
  // After the run, once its threads are done.
  void finish();

 private:
  std::string log_;
  std::map<std::thread::id, std::string> renamed_;  // each thread's last rename
};

}  // namespace rq::test
