// Two copies of the program on one folder: a class another copy holds is
// not opened for a change, and a class replaced behind the program's back
// is not saved over.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "attendance/attendance_procedures.h"
#include "flow_support.h"
#include "platform/console/console.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_operation_seam.h"

namespace rq::test {
namespace {

constexpr const char* kInUse = " File in use by another user - try again later ";
constexpr const char* kChanged = " File changed by another user - nothing changed ";

void TransferInFlow() { TransferStudent(TransferDirection::In); }

class HeldClass : public AttendanceFlow {
 protected:
  void SetUp() override {
    AttendanceFlow::SetUp();
    writeCalendar(WeekdayCalendar());
    ClassRosterTable c = NewClass();
    c[1] = NamedStudent("KIM", "LEE");
    writeClass(c);
  }
};

TEST_F(HeldClass, AClassAnotherCopyHoldsIsNotOpenedForAChange) {
  struct Case {
    const char* name;
    void (*procedure)();
    std::vector<int> before;  // keys before the grade level
    std::vector<int> after;   // keys after the message, out of the procedure
  };
  const Case cases[] = {
      {"weekly update", NormalUpdate, {key::Enter}, {key::Esc, key::Esc, key::Esc}},
      {"student data", UpdateStudentData, {}, {key::Esc, key::Esc}},
      {"transfer", TransferInFlow, {}, {key::Esc}},
  };
  FileLock otherCopy;
  ASSERT_EQ(otherCopy.lock(kClass), FileLock::Result::Held);
  const std::string before = ReadFile(kClass);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t from = backend.screensAtKeys().size();
    keys(c.before);
    pickGr1AndClass();
    keys({key::Space});  // the message
    keys(c.after);       // back at the class picker, as after a file it could not read
    c.procedure();
    EXPECT_EQ(backend.keysLeft(), 0u);
    ASSERT_GT(backend.screensAtKeys().size(), from);
    bool seen = false;
    for (size_t i = from; i < backend.screensAtKeys().size(); ++i)
      seen = seen || backend.screensAtKeys()[i].find(kInUse) != std::string::npos;
    EXPECT_TRUE(seen);
    EXPECT_EQ(ReadFile(kClass), before);
  }
  EXPECT_TRUE(seenAt(16, 12, kInUse));  // centred on row 12
}

TEST_F(HeldClass, PrintoutsReadAHeldClassWithoutWaiting) {
  FileLock otherCopy;
  ASSERT_EQ(otherCopy.lock(kClass), FileLock::Result::Held);
  pickGr1AndClass();
  keys({key::Esc});
  PrintClassList();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_FALSE(seenOnScreen(kInUse));
  EXPECT_NE(printer->bytes.find("KIM, LEE"), std::string::npos);
}

TEST_F(HeldClass, AClassReplacedBetweenReadAndSaveIsLeftAsItWas) {
  ClassRosterTable restored = NewClass();
  restored[1] = NamedStudent("KIM", "LEE");
  restored[2] = NamedStudent("RESTORED", "FROM BACKUP");
  const std::string replacement = ClassBytes(restored);
  struct Case {
    const char* name;
    void (*procedure)();
    const char* trigger;  // the screen the user is on when the file changes
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"weekly update", NormalUpdate, "Press the END key when finished or",
       {'o', key::Enter, 'f', key::Enter, key::Down, key::Enter, key::Enter, 'F', key::End,
        key::Space, key::Esc, key::Esc, key::Esc, key::Esc}},
      {"student data", UpdateStudentData, "Press END key to complete input",
       {'f', key::Enter, key::Down, key::Enter, key::Enter, 'X', key::End, key::Space, key::Esc,
        key::Esc, key::Esc}},
      {"transfer", TransferInFlow, "Select FIRST Day of Attendance",
       {'f', key::Enter, key::Down, key::Enter, key::Enter, 'y', key::Down, key::Enter, 'y',
        key::Space, key::Esc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClassRosterTable first = NewClass();
    first[1] = NamedStudent("KIM", "LEE");
    writeClass(first);
    BehindTheBack behind;
    behind.trigger = c.trigger;
    behind.action = [&] {
      WriteFile("RESTORE.TMP", replacement);
      // A rename that replaces on both systems (the C library's does not on Windows).
      std::error_code error;
      std::filesystem::rename("RESTORE.TMP", kClass, error);
      ASSERT_FALSE(error) << error.message();
    };
    SetDevices(behind);
    behind.pushKeys(c.keys);
    c.procedure();
    SetDevices(backend);
    EXPECT_EQ(behind.keysLeft(), 0u);
    EXPECT_EQ(ReadFile(kClass), replacement);
    EXPECT_TRUE(behind.seen(kChanged));
    // The journal tells only what happened: no line for the refused save.
    EXPECT_FALSE(Exists(".rq-journal.csv")) << ReadFile(".rq-journal.csv");
  }
}

// A save that every check let through but whose rename still fails: its
// lines are followed by one saying it did not land, with the reason.
TEST_F(HeldClass, ASaveWhoseRenameFailsIsToldInTheJournalAsNotLanded) {
  const std::string before = ReadFile(kClass);
  {
    // The class's own rename only; its backup copy goes in place.
    SetFileOperationSeam([](FileOperation op, const std::string& path) {
      return op == FileOperation::Rename && path.find(".rq-backup") == std::string::npos &&
                     path.find(kClass) != std::string::npos
                 ? EIO
                 : 0;
    });
    keys({'o', key::Enter, 'f', key::Enter, key::Down, key::Enter, key::Enter, 'F', key::End, key::Space,
          key::Esc, key::Esc, key::Esc, key::Esc});
    NormalUpdate();
    SetFileOperationSeam(nullptr);
  }
  EXPECT_EQ(ReadFile(kClass), before);
  std::vector<std::string> lines;
  std::istringstream journal(ReadFile(".rq-journal.csv"));
  for (std::string line; std::getline(journal, line);) lines.push_back(line.substr(line.find(",weekly update,") + 1));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, lines[1].find(",day code,")), "weekly update,SMITH.GR1,1,\"KIM, LEE\"");
  EXPECT_EQ(lines[2], "weekly update,SMITH.GR1,,,did not land,,," + std::string(std::strerror(EIO)) + "\r");
}

}  // namespace
}  // namespace rq::test
