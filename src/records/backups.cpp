#include "records/backups.h"

#include <cerrno>
#include <cstdlib>

#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_system.h"
#include "platform/files/kept_files.h"
#include "platform/program/local_time.h"

namespace rq {

int BackupDays() {
  const char* text = std::getenv("RQ_BACKUP_DAYS");
  if (!text || !*text) return kDefaultBackupDays;
  char* end = nullptr;
  long days = std::strtol(text, &end, 10);
  if (*end != '\0' || days < 1 || days > 100000) return kDefaultBackupDays;
  return static_cast<int>(days);
}

std::string DayFolderName(std::time_t when) {
  std::tm local{};
  LocalTimeOf(when, local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

namespace {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::string MomentFolderName(std::time_t when) {
  std::tm local{};
  LocalTimeOf(when, local);
  char text[24];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H%M%S", &local);
  return text;
}

bool DayNumberOf(const std::string& name, long& day) {
  // A moment folder is its day followed by "T" and six digits.
  if (name.size() == 17) {
    if (name[10] != 'T') return false;
    for (size_t i = 11; i < 17; ++i)
      if (name[i] < '0' || name[i] > '9') return false;
  } else if (name.size() != 10) {
    return false;
  }
  if (name[4] != '-' || name[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (name[i] < '0' || name[i] > '9') return false;
  long y = std::stol(name.substr(0, 4)), m = std::stol(name.substr(5, 2)), d = std::stol(name.substr(8, 2));
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  day = DaysFromCivil(y, m, d);
  return true;
}

int BackUpFile(const std::string& path, const std::string& root, const std::string& day, SaveQueue* queue) {
  const std::string source = ResolveName(path);
  const std::string folder = root + "/" + day;
  const std::string copy = folder + "/" + BaseName(source);
  // The day's first copy is the one kept. It bears the data file's own
  // name, so it is looked for under that name alone: a search of the day's
  // folder would grow with every file copied that day. A link under the
  // day's name is never looked through.
  const FileFacts dayFacts = NameFactsOf(folder);
  if (dayFacts.link) return ELOOP;
  if (dayFacts.folder && FactsOf(copy).error == 0) return 0;
  std::string bytes;
  // Data files are a few kilobytes; the limit only guards against a stray
  // huge file under a data file's name.
  if (!ReadWholeFile(source, bytes, size_t{1} << 28)) return 0;  // nothing there yet
  bool made = false;
  if (int e = MakeOwnFolder(root, day, made)) return e;
  int e = WriteNewFile(copy, bytes, queue);
  // Another copy of the program made the day's copy first.
  if (e == EEXIST) return 0;
  if (e != 0 && made) TakeBackOwnFolder(root, day);
  return e;
}

int KeepCurrentBytes(const std::string& path, const std::string& root, std::time_t when) {
  const std::string source = ResolveName(path);
  const std::string name = BaseName(source);
  std::string now, kept;
  if (!ReadWholeFile(source, now, size_t{1} << 28)) return 0;
  const std::string day = DayFolderName(when);
  if (NameFactsOf(root + "/" + day).link) return ELOOP;
  if (!ReadWholeFile(root + "/" + day + "/" + name, kept, size_t{1} << 28) || kept == now) return 0;
  const std::string moment = MomentFolderName(when);
  bool made = false;
  if (int e = MakeOwnFolder(root, moment, made)) return e;
  int e = WriteNewFile(root + "/" + moment + "/" + name, now);
  if (e == EEXIST) return 0;
  // A refused restore or erase (a full disk) leaves no empty folder behind.
  if (e != 0 && made) TakeBackOwnFolder(root, moment);
  return e;
}

}  // namespace rq
