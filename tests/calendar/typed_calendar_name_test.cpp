#include <gtest/gtest.h>

#include "calendar/calendar_procedures.h"
#include "calendar_fixtures.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"

namespace rq::test {
namespace {

class TypedCalendarNameTest : public ScreenTest {};

// With no calendar in the folder the browser asks for a name; a name that
// does not exist says so and brings the browser back, and nothing is done.
TEST_F(TypedCalendarNameTest, MissingNameGoesBackToTheBrowser) {
  struct Case {
    const char* what;
    void (*procedure)();
    std::vector<int> before;  // keys ahead of the browser
  };
  const Case cases[] = {
      {"revision", [] { ReviseCalendar(""); }, {}},
      {"printout", PrintCalendar, {}},
      {"mass update", MassUpdate, {key::Enter}},  // the first code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys(c.before);
    type("GHOST");
    keys({key::Enter, 'x', key::Esc});  // the name, the message, Esc at the browser again
    const size_t from = backend.screensAtKeys().size();
    c.procedure();
    EXPECT_EQ(backend.keysLeft(), 0u) << "the browser did not come back";
    bool said = false;
    for (size_t i = from; i < backend.screensAtKeys().size(); ++i)
      said = said || backend.screensAtKeys()[i].find("No such file found") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(printer->bytes, "");
    EXPECT_TRUE(FindFiles("*").empty());
  }
}

}  // namespace
}  // namespace rq::test
