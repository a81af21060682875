// The screen sender that both the terminal and the Windows console draw
// through, driven here through a sink that records what it is asked.
#include "platform/console/screen_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

// Writes each call down as a line of text, so a test can compare a whole frame, order included,
// with a list of strings. The tests set cols and rows to play a display of another size.
class RecordingSink : public ScreenSink {
 public:
  int visibleCols() const override { return cols; }
  int visibleRows() const override { return rows; }
  void showNotice(const std::string& text) override { calls.push_back("notice " + text); }
  void clearAll() override { calls.push_back("clear"); }
  // The pointer is to the run's first cell, not to the start of its row. Text longer than eight
  // characters is cut and marked with dots, so for such runs the record shows where they start but
  // not their length.
  void drawRun(const CellRun& run, const Cell* cells) override {
    std::string text;
    for (int i = 0; i < run.length; ++i) text += static_cast<char>(cells[i].ch);
    calls.push_back("run " + std::to_string(run.row) + "," + std::to_string(run.col) + " " +
                    (run.length > 8 ? text.substr(0, 8) + "..." : text));
  }
  void placeCursor(CursorShape shape, int col, int row, bool moved) override {
    calls.push_back(std::string("cursor ") + (shape == CursorShape::Hidden ? "hidden" : "shown") + " " +
                    std::to_string(col) + "," + std::to_string(row) + (moved ? " moved" : ""));
  }
  // Closes a frame of runs or cursor changes; a notice is sent without it.
  void endFrame() override { calls.push_back("end"); }
  // The calls since the last look.
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  int cols = kScreenCols, rows = kScreenRows;
  std::vector<std::string> calls;
};

// The calls for a blank screen sent whole: 25 rows, each recorded as its first eight spaces and
// the dots. It fits only while the test has written nothing to the screen.
std::vector<std::string> WholeScreen(const std::string& cursor) {
  std::vector<std::string> out{"clear"};
  for (int row = 1; row <= kScreenRows; ++row) out.push_back("run " + std::to_string(row) + ",1         ...");
  out.push_back(cursor);
  out.push_back("end");
  return out;
}

class ScreenSenderTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.setCursor(1, 1); }
  Screen screen;
  RecordingSink sink;
  ScreenSender sender;
  // Most tests leave this at 0 and still get their frames, since flush does not look at the time
  // passed; only due does.
  int64_t now = 0;
};

TEST_F(ScreenSenderTest, TheFirstFrameIsWholeThenOnlyWhatChanged) {
  sender.flush(screen, sink, now);
  EXPECT_EQ(sink.take(), WholeScreen("cursor shown 1,1 moved"));
  sender.flush(screen, sink, now);
  EXPECT_EQ(sink.take(), std::vector<std::string>{}) << "nothing changed, nothing sent";
  screen.write(5, 3, "AB", 0x07);
  sender.flush(screen, sink, now);
  // A frame that draws places the cursor again after its runs, without moved if it stands where it
  // did.
  EXPECT_EQ(sink.take(), (std::vector<std::string>{"run 3,5 AB", "cursor shown 1,1", "end"}));
  screen.setCursor(7, 2);
  sender.flush(screen, sink, now);
  EXPECT_EQ(sink.take(), (std::vector<std::string>{"cursor shown 7,2 moved", "end"}));
  // A hidden cursor may stand anywhere: its place is no change.
  screen.setCursorShape(CursorShape::Hidden);
  sender.flush(screen, sink, now);
  // The position is the same 7,2, yet the change of shape alone is reported as moved.
  EXPECT_EQ(sink.take(), (std::vector<std::string>{"cursor hidden 7,2 moved", "end"}));
  screen.setCursor(9, 9);
  sender.flush(screen, sink, now);
  EXPECT_EQ(sink.take(), std::vector<std::string>{});
}

TEST_F(ScreenSenderTest, FramesComeAtMostEvery33MillisecondsUnlessFlushed) {
  // Asks due before it flushes, as a caller that draws often would. The frame sent at 0 holds back
  // the one at 32, and the one at 33 goes out with the change that was waiting.
  auto present = [&](int64_t at) {
    if (sender.due(at)) sender.flush(screen, sink, at);
  };
  present(now);
  EXPECT_FALSE(sink.take().empty());
  screen.write(1, 1, "X", 0x07);
  present(now + 32);
  EXPECT_EQ(sink.take(), std::vector<std::string>{});
  present(now + 33);
  EXPECT_EQ(sink.take(), (std::vector<std::string>{"run 1,1 X", "cursor shown 1,1", "end"}));
  screen.write(2, 1, "Y", 0x07);
  // Only 1 ms after the last frame, but a direct flush is not held back.
  sender.flush(screen, sink, now + 34);
  EXPECT_EQ(sink.take(), (std::vector<std::string>{"run 1,2 Y", "cursor shown 1,1", "end"}));
}

// One column or one row short is enough for the notice. It is cut to the columns there are: 20
// leave "Please enlarge the t", and 0 leave an empty notice, which is still sent and still counts
// as shown.
TEST_F(ScreenSenderTest, ATooSmallDisplayShowsTheNoticeOnceThenTheWholeScreenAgain) {
  sender.flush(screen, sink, now);
  sink.take();
  struct Case {
    int cols, rows;
    const char* notice;
  } cases[] = {
      {79, 25, "notice Please enlarge the terminal to at least 80 x 25"},
      {80, 24, "notice Please enlarge the terminal to at least 80 x 25"},
      {20, 30, "notice Please enlarge the t"},  // cut to the width
      {0, 0, "notice "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
    sink.cols = c.cols;
    sink.rows = c.rows;
    sender.flush(screen, sink, now);
    EXPECT_EQ(sink.take(), std::vector<std::string>{c.notice});
    EXPECT_TRUE(sender.noticeShown());
    sender.flush(screen, sink, now);
    EXPECT_EQ(sink.take(), std::vector<std::string>{}) << "the notice stands";
    // Back at full size nothing on the display can be relied on, so the next flush clears it and
    // sends every row, though the screen itself has not changed.
    sink.cols = kScreenCols;
    sink.rows = kScreenRows;
    sender.flush(screen, sink, now);
    // The notice hid the cursor, so the cursor counts as moved.
    EXPECT_EQ(sink.take(), WholeScreen("cursor shown 1,1 moved"));
    EXPECT_FALSE(sender.noticeShown());
  }
}

TEST_F(ScreenSenderTest, ADisplayWhoseContentsAreLostGetsEveryCellAgain) {
  sender.flush(screen, sink, now);
  sink.take();
  sender.forget();
  EXPECT_FALSE(sender.sentValid());
  sender.flush(screen, sink, now);
  // Unlike after a notice, the cursor is not reported as moved: forget drops the cells sent but
  // not the cursor's last place.
  EXPECT_EQ(sink.take(), WholeScreen("cursor shown 1,1"));
  // Resized while too small: the notice is drawn again for the new size.
  sink.cols = 40;
  sender.flush(screen, sink, now);
  sink.take();
  // The size stays at 40 columns, so without forget the standing notice would not be sent again.
  sender.forget();
  sender.flush(screen, sink, now);
  EXPECT_EQ(sink.take(), std::vector<std::string>{"notice Please enlarge the terminal to at least "});
}

}  // namespace
}  // namespace rq
