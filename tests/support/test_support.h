// What every screen test stands on: a headless backend, a memory printer
// and a fresh temporary folder as the current directory, with every seam
// the program offers tests put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/headless.h"
#include "platform/console/screen.h"
#include "support/memory_printer.h"
#include "support/screen_picture.h"

namespace rq::test {

// Puts every seam back as a program starts with: the real file writer, no
// printer, no backend, a blank screen with no notice waiting for its key,
// and the default colours. ScreenTest
// calls it after every test; a test that sets one up without ScreenTest
// calls it in its own TearDown.
void ResetSeams();

// The program's own environment variables (RQ_...) as they stand, put back
// when it goes (or at restore()), whatever a test set or unset meanwhile.
class SavedEnvironment {
 public:
  SavedEnvironment();
  ~SavedEnvironment() { restore(); }
  SavedEnvironment(const SavedEnvironment&) = delete;
  SavedEnvironment& operator=(const SavedEnvironment&) = delete;
  void restore() const;

 private:
  std::map<std::string, std::string> saved_;
};

// The headless backend of screen tests; it can also take the whole screen,
// cells and all, at the first key read with a given text on it.
struct TestBackend : HeadlessBackend {
  std::string pictureTrigger;
  std::optional<ScreenCells> pictureCells;
  int readKey(const Screen& screen) override;
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Keys for the dialogue; text adds one key per character.
  void keys(const std::vector<int>& k) { backend.pushKeys(k); }
  void type(const std::string& text) { backend.pushText(text); }
  // Row r (1 to 25) of the screen as 80 characters.
  std::string row(int r) const;
  std::string screenText() const;
  // True when the text stands anywhere on the screen.
  bool onScreen(const std::string& text) const;
  // True when the text stood on the screen at any key read so far.
  bool seenOnScreen(const std::string& text) const;
  // Takes the screen at the first key read with the text on it; the
  // dialogue goes on. picture() is that screen once taken.
  void takePictureWhen(const std::string& text) { backend.pictureTrigger = text; }
  ScreenPicture picture() const;

  TestBackend backend;
  MemoryPrinter* printer = nullptr;  // owned by the printer slot
  std::string dir;                   // the temporary current directory
  std::string oldDir;
  SavedEnvironment environment;
};

// A headless backend that does something behind the program's back (say,
// another user's save) the first time it waits for a key with the trigger
// text on the screen. Screens are kept.
struct BehindTheBack : HeadlessBackend {
  BehindTheBack() { keepScreens(true); }
  std::string trigger;
  std::function<void()> action;
  int readKey(const Screen& screen) override;
  // True when the text stood on the screen at any key read so far.
  bool seen(const std::string& text) const;
};

// File helpers.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
std::string MakeTempDir();
// The text as one word for the shell, in single quotes.
std::string ShellQuoted(const std::string& s);
// Runs a shell command and returns what it wrote on standard output.
std::string RunCommand(const std::string& command);
void RemoveTree(const std::string& path);

}  // namespace rq::test
