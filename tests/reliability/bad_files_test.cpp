// Damaged and random data files: every reader and the procedures over them
// end normally or with the run-time stop of the file rules, never worse.
// Run under the sanitizer build these also catch reads past a field.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/console/keys.h"
#include "platform/program/run_time_error.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "reports/class_summary.h"
#include "reports/expanded_report.h"
#include "reports/report_procedures.h"
#include "reports/tally_class_month.h"
#include "support/test_support.h"
#include "ui/colours.h"

namespace rq::test {
namespace {

constexpr size_t kRecord = StudentRecord::kSize;
constexpr size_t kEntry = CalendarEntry::kSize;

std::string RandomBytes(std::mt19937& g, size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(byte(g));
  return s;
}

// A calendar of real September-to-June weekdays whose length bytes and codes
// are random: the dates still find their months, so the procedures walk
// the damaged entries instead of finding no days at all.
std::string DamagedCalendar(std::mt19937& g) {
  std::string bytes = RandomBytes(g, 255 * kEntry);
  DayNumber day = DayNumberOfDate(1993, 9, 1);
  for (int i = 0; i < 254; ++i) {
    while (WeekdayOf(day) == 0 || WeekdayOf(day) == 6) ++day;
    const std::string date = DateTextOf(day++);
    char* p = bytes.data() + i * kEntry;
    // A date length of 8 or more reads as the whole date.
    if (static_cast<unsigned char>(p[0]) < 8) p[0] = 8;
    date.copy(p + 1, 8);
  }
  return bytes;
}

// How a procedure over bad files ended.
struct Outcome {
  bool stopped = false;  // a RunTimeStop
  int code = 0;
  bool outOfKeys = false;  // still in a dialogue when the keys ran out
};

template <class F>
Outcome RunGuarded(F&& f) {
  Outcome o;
  try {
    f();
  } catch (const RunTimeStop& stop) {
    o.stopped = true;
    o.code = stop.code;
  } catch (const KeysExhausted&) {
    o.outOfKeys = true;
  }
  return o;
}

class BadFiles : public ScreenTest {
 protected:
  ClassRosterTable roster;
  SchoolCalendarTable table;
  void spaces(int n) { keys(std::vector<int>(static_cast<size_t>(n), key::Space)); }
  void escapes(int n) { keys(std::vector<int>(static_cast<size_t>(n), key::Esc)); }
  // Drops keys left over and the screens seen so far.
  void freshKeys() {
    backend = test::TestBackend();
    backend.keepScreens(true);
  }
};

// --- The readers over damaged records -----------------------------------

TEST_F(BadFiles, ClassRecordsOfAnyBytesReadBackWholeAndNoFieldReadsPastItself) {
  std::mt19937 g(1993);
  std::string bytes = RandomBytes(g, 50 * kRecord);
  // Record 1: every length byte at its highest.
  std::string allHigh(kRecord, '\xff');
  bytes.replace(0, kRecord, allHigh);
  WriteFile("RANDOM.GR1", bytes);

  EXPECT_EQ(ReadClass("RANDOM.GR1", roster), ReadClassResult::Read);
  EXPECT_EQ(roster.RecordCount, 50);
  for (int i = 1; i <= 50; ++i) {
    const StudentRecord& s = roster[i];
    ASSERT_EQ(EncodeStudent(s), bytes.substr((i - 1) * kRecord, kRecord)) << "slot " << i;
    EXPECT_LE(s.dayCodes.str().size(), 255u);
    EXPECT_LE(s.lastName.str().size(), 25u);
    EXPECT_LE(PickListLine(s).size(), 42u);
  }
  const StudentRecord& high = roster[1];
  EXPECT_EQ(high.firstName.str(), std::string(15, '\xff'));
  EXPECT_EQ(high.dayCodes.str(), std::string(255, '\xff'));
  EXPECT_EQ(high.sex.str().size(), 1u);
}

TEST_F(BadFiles, ClassFileOfAnyLengthGivesOnlyTheDocumentedResults) {
  struct Case {
    size_t size;
    ReadClassResult result;  // when it does not stop
    int recordCount;
    int stop;  // 0: no stop
  };
  constexpr ReadClassResult Read = ReadClassResult::Read;
  constexpr ReadClassResult Incomplete = ReadClassResult::Incomplete;
  const Case cases[] = {
      {0, Incomplete, 0, 0},
      {1, Read, 0, dos_error::ReadError},
      {kRecord - 1, Read, 0, dos_error::ReadError},
      {kRecord, Incomplete, 1, 0},
      {49 * kRecord, Incomplete, 49, 0},
      {50 * kRecord, Read, 50, 0},
      {50 * kRecord + 1, Read, 50, dos_error::ReadError},
      {51 * kRecord, Incomplete, 51, 0},
      // Past one record more than a class holds nothing more is read.
      {300 * kRecord, Incomplete, 51, 0},
      {300 * kRecord + 409, Incomplete, 51, 0},
  };
  std::mt19937 g(7);
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    WriteFile("ODD.GR1", RandomBytes(g, c.size));
    spaces(2);  // the two incomplete-file messages
    ReadClassResult r{};
    Outcome o = RunGuarded([&] { r = ReadClass("ODD.GR1", roster); });
    EXPECT_FALSE(o.outOfKeys);
    EXPECT_EQ(o.stopped ? o.code : 0, c.stop);
    EXPECT_EQ(roster.RecordCount, c.recordCount);
    if (!c.stop) {
      EXPECT_EQ(r, c.result);
      if (c.result == Incomplete) {
        EXPECT_TRUE(seenOnScreen("Incomplete File Found!"));
        EXPECT_EQ(roster[50].lastName.str(), std::string(25, ' '));
      }
    }
    // Keys left over from a case without messages are not carried on.
    freshKeys();
  }
}

TEST_F(BadFiles, CalendarOfAnyLengthReadsWholeRecordsAndStopsOnlyOnAPartialOne) {
  struct Case {
    size_t size;
    int stop;
  };
  const Case cases[] = {
      {0, 0},           {5, dos_error::ReadError}, {kEntry, 0},
      {100 * kEntry + 3, dos_error::ReadError},    {255 * kEntry, 0},
      // Past the 255th record nothing more is read, whole or not.
      {255 * kEntry + 4, 0}, {1000 * kEntry + 7, 0},
  };
  std::mt19937 g(11);
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    const std::string bytes = RandomBytes(g, c.size);
    WriteFile("ODD.CAL", bytes);
    Outcome o = RunGuarded([&] { (void)ReadCalendar("ODD.CAL", table); });
    EXPECT_EQ(o.stopped ? o.code : 0, c.stop);
    const size_t kept = std::min<size_t>(c.size / kEntry, 255);
    EXPECT_EQ(EncodeCalendar(table).substr(0, kept * kEntry), bytes.substr(0, kept * kEntry));
    for (int m = 1; m <= 12; ++m) {
      MonthRange r = MonthRangeOf(table, (m < 10 ? "0" : "") + std::to_string(m));
      EXPECT_LE(r.last, 254);
      EXPECT_GE(r.last, r.first);
    }
  }
}

TEST(DateTexts, DamagedDateTextsGiveSomeDayWithoutFault) {
  const std::string texts[] = {"AB/CD/EF", "99/99/99", "00/00/00", std::string(8, '\xff'),
                               std::string(8, '\0'), "1", "", "12/31/77", "13/45/93"};
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    DayNumber n = DayNumberOfText(t);
    EXPECT_GE(WeekdayOf(n), 0);
    EXPECT_LE(WeekdayOf(n), 6);
    EXPECT_EQ(DateTextOf(n).size(), 8u);
  }
  // A text of non-digits counts them as zeros: month 0 of 2000 is December
  // 1999, day 0 its 30th.
  EXPECT_EQ(DateTextOf(DayNumberOfText("AB/CD/EF")), "11/30/99");
}

TEST(ColourFile, AnyTextLoadsOrStopsWithInvalidNumber) {
  std::mt19937 g(106);
  std::uniform_int_distribution<int> len(0, 40);
  int loaded = 0, stopped = 0;
  for (int i = 0; i < 2000; ++i) {
    // Digits, blanks and line ends mostly, with any byte now and then.
    std::string text;
    const int n = len(g);
    const std::string common = "0123456789 \r\n+-";
    for (int k = 0; k < n; ++k)
      text += (g() % 8) ? common[g() % common.size()] : static_cast<char>(g() % 256);
    Outcome o = RunGuarded([&] { ParseColourText(text); });
    if (o.stopped) {
      ++stopped;
      ASSERT_EQ(o.code, dos_error::InvalidNumber) << text;
    } else {
      ++loaded;
    }
  }
  // Both outcomes were met, so the test saw the stop and the load.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(stopped, 0);
}

// --- Procedures over random files ----------------------------------------

// One district on disk for a seed: a complete class of random records, a
// second class of random length and contents, and calendars with damaged
// codes or wholly random bytes.
struct RandomDistrict {
  bool partialFile = false;  // some file ends in a partial record
};

RandomDistrict WriteRandomDistrict(std::mt19937& g, bool wholeFilesOnly) {
  RandomDistrict d;
  WriteFile("RANDOM.GR1", RandomBytes(g, 50 * kRecord));
  WriteFile("RANDOM.CR1", DamagedCalendar(g));
  WriteFile("FALL93.CAL", DamagedCalendar(g));
  if (wholeFilesOnly) return d;
  const size_t classSize = g() % (60 * kRecord);
  const size_t calSize = g() % (300 * kEntry);
  WriteFile("NOISE.GR2", RandomBytes(g, classSize));
  WriteFile("NOISE.CR2", RandomBytes(g, calSize));
  d.partialFile = classSize % kRecord != 0 ||
                  (calSize % kEntry != 0 && calSize / kEntry < 255);
  return d;
}

// Stops are allowed only for partial records; anything else fails.
void ExpectDocumentedEnd(const Outcome& o, const RandomDistrict& d) {
  if (o.stopped) {
    EXPECT_TRUE(d.partialFile) << "stop " << o.code << " over whole records";
    EXPECT_EQ(o.code, dos_error::ReadError);
  }
}

class RandomDistrictTest : public BadFiles, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomDistrictTest, TallyAndItsPrintoutsEndNormally) {
  std::mt19937 g(GetParam());
  RandomDistrict d = WriteRandomDistrict(g, true);
  for (const char* month : {"09", "10", "02", "06"}) {
    spaces(50);
    Outcome o = RunGuarded([&] {
      ClassTables tables;
      if (std::optional<ClassCount> count = TallyClassMonth("RANDOM.GR1", month, tables)) {
        PrintJob job("Expanded class line");
        job.line(ExpandedClassLine("RANDOM.GR1", *count));
        job.finish(AfterPrinting::Return);
      }
      ClassSummaryReport("RANDOM.GR1", month, " Sep");
    });
    ExpectDocumentedEnd(o, d);
    EXPECT_FALSE(o.stopped);
  }
  // The printouts got through the damaged records to the printer.
  EXPECT_FALSE(printer->bytes.empty());
}

TEST_P(RandomDistrictTest, DistrictSummaryAndReportsEndNormallyOrOnAPartialRecord) {
  std::mt19937 g(GetParam());
  RandomDistrict d = WriteRandomDistrict(g, false);
  // September in the month picker, then a key for every message.
  keys({'s', key::Enter});
  spaces(200);
  Outcome o = RunGuarded([] { DistrictSummary(); });
  ExpectDocumentedEnd(o, d);
  if (!o.stopped) {
    EXPECT_FALSE(printer->bytes.empty());
  }

  freshKeys();
  keys({'o', key::Enter, 'f', key::Enter, key::Down, key::Down, key::Enter});
  spaces(100);
  escapes(20);
  ExpectDocumentedEnd(RunGuarded([] { ClassSummaryFlow(); }), d);
}

TEST_P(RandomDistrictTest, WeeklyUpdateOverARandomClassEndsCleanly) {
  std::mt19937 g(GetParam());
  RandomDistrict d = WriteRandomDistrict(g, true);
  const std::string before = ReadFile("RANDOM.GR1");
  // October, grade gr1, the class, the first student; a row of codes, End.
  keys({'o', key::Enter, 'f', key::Enter, key::Down, key::Enter, key::Enter});
  type("FA PT");
  keys({key::End});
  spaces(10);
  escapes(10);
  Outcome o = RunGuarded([] { NormalUpdate(); });
  ExpectDocumentedEnd(o, d);
  EXPECT_FALSE(o.stopped);
  // Whatever was saved is still a whole class.
  EXPECT_EQ(ReadFile("RANDOM.GR1").size(), before.size());
}

TEST_P(RandomDistrictTest, CalendarPrintoutOfRandomBytesEndsWithOnePage) {
  std::mt19937 g(GetParam());
  WriteFile("NOISE.CAL", RandomBytes(g, 255 * kEntry));
  keys({'n', key::Enter});
  spaces(10);
  Outcome o = RunGuarded([] { PrintCalendar(); });
  EXPECT_FALSE(o.stopped);
  ASSERT_FALSE(printer->bytes.empty());
  EXPECT_EQ(printer->bytes.back(), '\x0c');
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDistrictTest, ::testing::Values(1u, 2u, 3u, 42u, 1993u));

}  // namespace
}  // namespace rq::test
