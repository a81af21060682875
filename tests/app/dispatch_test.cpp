#include "app/dispatch.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "platform/console/keys.h"
#include "records/backups.h"
#include "records/journal.h"
#include "support/test_support.h"
#include "ui/colours.h"

namespace rq {
namespace {

using test::ReadFile;

class DispatchTest : public test::ScreenTest {};

// The menu's Customize Colors is the one procedure whose record of the change
// is made here, so its journal line and backup are checked through the menu.
TEST_F(DispatchTest, SavedColoursAreJournalledWithTheOldAndNewSchemeAndBackedUp) {
  Colours() = ColourScheme{15, 0, 0, 7, 0, 7};
  const std::string before = ColourFileText(Colours());
  test::WriteFile(kColourFileName, before);
  keys({key::F2, key::End});  // standard foreground one step on, then save
  ASSERT_TRUE(RunMenuChoice(61));

  std::istringstream journal(ReadFile(".rq-journal.csv"));
  std::string line;
  std::getline(journal, line);
  EXPECT_EQ(line + "\n", JournalHeader());
  std::vector<std::string> lines;
  while (std::getline(journal, line)) lines.push_back(line.substr(line.find(",colours,")));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       ",colours," + std::string(kColourFileName) +
                       ",,,colours,,15 0 0 7 0 7,0 0 0 7 0 7\r"}));
  EXPECT_EQ(ReadFile(".rq-backup/" + DayFolderName(std::time(nullptr)) + "/" + kColourFileName),
            before);
}

TEST_F(DispatchTest, ColoursLeftWithoutSavingWriteNoJournalLine) {
  keys({key::F2, key::Esc});
  ASSERT_TRUE(RunMenuChoice(61));
  EXPECT_FALSE(test::Exists(".rq-journal.csv"));
}

}  // namespace
}  // namespace rq
