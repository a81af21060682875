/*
 * Checks the fixed layout of a student record and the small rules built on it. Hand-made bytes are
 * decoded, read in place and encoded again, so the decoder, the view and the encoder must agree on
 * every offset. The other tests cover class file length, slots in use, calendar names and pick
 * list lines.
 */
#include "data/class_file.h"

#include <gtest/gtest.h>

#include "data_fixtures.h"

namespace rq {
namespace {

using test::FieldBytes;
using test::StudentRecordBytes;

TEST(StudentRecordLayout, FieldsSitAtTheirOffsets) {
  // Each field's length byte is its own offset, so a field read from the
  // wrong place shows at once.
  std::string bytes(410, '\0');
  struct Field {
    size_t offset, capacity;
    const char* text;
  };
  // A field takes its length byte plus its capacity, so the next one starts at offset + 1 +
  // capacity: 0 + 1 + 15 = 16. The last ends at 154 + 1 + 255 = 410, the record size.
  const Field fields[] = {{0, 15, "FIRST"},  {16, 25, "LAST"},   {42, 1, "M"},     {44, 30, "STREET"},
                          {75, 20, "CITY"},  {96, 25, "ROUTE"},  {122, 3, "555"},  {126, 4, "1234"},
                          {131, 1, "T"},     {133, 20, "PARENT"}, {154, 255, "AF T"}};
  // The '#' padding marks the bytes past each text, so the comparison after encoding also proves
  // that unused bytes survive the round trip.
  for (const Field& f : fields) bytes.replace(f.offset, 1 + f.capacity, FieldBytes(f.text, f.capacity, '#'));

  StudentRecord r = DecodeStudent(bytes.data());
  EXPECT_EQ(r.firstName.str(), "FIRST");
  EXPECT_EQ(r.lastName.str(), "LAST");
  EXPECT_EQ(r.sex.str(), "M");
  EXPECT_EQ(r.street.str(), "STREET");
  EXPECT_EQ(r.city.str(), "CITY");
  EXPECT_EQ(r.busRoute.str(), "ROUTE");
  EXPECT_EQ(r.phonePrefix.str(), "555");
  EXPECT_EQ(r.phoneNumber.str(), "1234");
  EXPECT_EQ(r.attendanceCode.str(), "T");
  EXPECT_EQ(r.parentName.str(), "PARENT");
  EXPECT_EQ(r.dayCodes.str(), "AF T");
  EXPECT_EQ(r.dayCode(2), 'F');
  EXPECT_EQ(r.dayCode(255), '#');  // past the length, still the day's byte
  EXPECT_EQ(EncodeStudent(r), bytes);

  // The same record read in place.
  const StudentRecordView view{bytes.data()};
  EXPECT_EQ(view.lastNameLength(), 4);
  EXPECT_EQ(view.lastNameFirst(), 'L');
  EXPECT_EQ(view.sexLength(), 1);
  EXPECT_EQ(view.sexFirst(), 'M');
  EXPECT_EQ(view.attendanceCodeLength(), 1);
  EXPECT_EQ(view.attendanceCodeFirst(), 'T');
  // Day 5 is the first past the four-character text and day 255 the last; both must give the
  // padding byte in either reader.
  for (int i : {1, 2, 4, 5, 255}) EXPECT_EQ(view.dayCode(i), r.dayCode(i)) << i;
}

TEST(StudentRecordRules, AWholeClassFileIsWhatTheDecoderReads) {
  constexpr size_t k = StudentRecord::kSize;
  ClassRosterTable roster;
  // The sizes sit on both sides of 50 records: one byte less, one byte more and a whole extra
  // record must all be refused.
  for (size_t size : {size_t{0}, k, 49 * k, 50 * k - 1, 50 * k, 50 * k + 1, 51 * k, 51 * k + 7}) {
    const std::string bytes(size, ' ');
    EXPECT_EQ(IsWholeClassFile(bytes), DecodeClassBytes(bytes, roster).result == LoadResult::Read)
        << size << " bytes";
  }
}

TEST(StudentRecordRules, EmptySlotRule) {
  struct Case {
    std::string lastName;
    bool inUse;
  };
  // The first four characters decide: in "   X" the letter is fourth and counts, in "    X" it is
  // fifth and does not. A short name such as "LI" is enough.
  const Case cases[] = {
      {"LI", true},       {std::string(25, ' '), false}, {"", false},
      {"    X", false},   {"   X", true},                {"SMITH", true},
  };
  for (const Case& c : cases) {
    StudentRecord r;
    r.lastName.set(c.lastName);
    EXPECT_EQ(r.inUse(), c.inUse) << "'" << c.lastName << "'";
  }
}

TEST(StudentRecordRules, ClassCalendarName) {
  const std::pair<const char*, const char*> cases[] = {
      {"SMITH.GR1", "SMITH.CR1"},
      {"SMITH.G16", "SMITH.C16"},
      {"/home/office/RQ_93/SMITH.GKE", "/home/office/RQ_93/SMITH.CKE"},
      {"C:\\RQ_93\\SMITH.GR1", "C:\\RQ_93\\SMITH.CR1"},
      {"A.GPF", "A.CPF"},
  };
  for (auto [name, calendar] : cases) EXPECT_EQ(ClassCalendarName(name), calendar);
}

TEST(StudentRecordRules, PickListLine) {
  StudentRecord r;
  r.lastName.set("SMITH");
  r.firstName.set("ANN");
  EXPECT_EQ(PickListLine(r), "SMITH, ANN");
  // Damaged length bytes never make the line longer than 42.
  r.lastName.length = 255;
  // Both lengths now exceed their capacities of 25 and 15, so the line is cut to 25 + 2 + 15 = 42.
  r.firstName.length = 255;
  EXPECT_EQ(PickListLine(r).size(), 42u);
}

}  // namespace
}  // namespace rq
