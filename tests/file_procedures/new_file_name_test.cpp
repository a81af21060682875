#include "file_procedures/new_file_name.h"

#include "platform/console/keys.h"
#include "support/test_support.h"

namespace rq {
namespace {

class NewFileNameTest : public test::ScreenTest {};

// A letter beyond ASCII is typed into the field, so the name is refused as
// a whole instead of being shortened to what is left; a character the code
// page cannot hold sounds the tone and is not typed at all.
TEST_F(NewFileNameTest, LettersBeyondAsciiAreInvalidNotDropped) {
  keys({'j', 'o', 's', key::Cp437Char(0x82), key::Enter});
  keys({key::Enter});  // the invalid-characters message
  keys({key::Esc});
  EXPECT_EQ(NewFileNameEntry("GR1"), "");
  EXPECT_TRUE(seenOnScreen(" Invalid characters or spaces in file name"));
  EXPECT_TRUE(seenOnScreen(" Enter New File Name jos\x82"));
  EXPECT_TRUE(backend.tones().empty());
  EXPECT_EQ(backend.keysLeft(), 0u);

  keys({'a', key::Untypable, 'b', key::Enter});
  EXPECT_EQ(NewFileNameEntry("GR1"), "AB.GR1");
  EXPECT_EQ(backend.tones().size(), 1u);
}

}  // namespace
}  // namespace rq
