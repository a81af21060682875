/*
 * Gives each screen test surroundings of its own: a temporary folder as the current directory, a
 * headless backend that keeps its screens, and a printer in memory. SetUp builds these before the
 * test body, and TearDown undoes them through ResetSeams, the saved environment and RemoveTree.
 * The seams, the current directory and the environment belong to the whole process, so two such
 * tests cannot overlap in one process.
 */
#include "support/test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console/console.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "print/printer_device.h"
#include "ui/colours.h"

extern char** environ;

namespace rq::test {

std::string MakeTempDir() {
  char tmpl[] = "/tmp/rqtest-XXXXXX";
  char* d = ::mkdtemp(tmpl);
  return d ? d : "";
}

std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  // A quote in the text closes the word, adds an escaped quote and opens the word again: it's
  // becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

void RemoveTree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

int BehindTheBack::readKey(const Screen& screen) {
  // The action runs before the key is read, and clearing it keeps it to one run. An empty trigger
  // is found on any screen, so the action then runs at the first key.
  if (action && screen.text().find(trigger) != std::string::npos) {
    action();
    action = nullptr;
  }
  return HeadlessBackend::readKey(screen);
}

bool BehindTheBack::seen(const std::string& text) const {
  for (const auto& s : screensAtKeys())
    if (s.find(text) != std::string::npos) return true;
  return false;
}

void ResetSeams() {
  SetFileOperationSeam(nullptr);
  SetPrinterDevice(nullptr);
  SetDevices(nullptr, nullptr, nullptr);
  TheScreen() = Screen{};
  // A procedure's closing notice waits for a key that the test never gave;
  // left, it would stand on the next test's first screen.
  TheConsole().atNextKey = {};
  Colours() = ColourScheme{};
}

SavedEnvironment::SavedEnvironment() {
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const size_t eq = entry.find('=');
    if (entry.rfind("RQ_", 0) == 0 && eq != std::string::npos)
      saved_[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
}

void SavedEnvironment::restore() const {
  // The names are gathered first, since unsetenv changes environ and must not do so while a loop
  // walks it.
  std::vector<std::string> now;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("RQ_", 0) == 0) now.push_back(entry.substr(0, entry.find('=')));
  }
  for (const std::string& name : now)
    if (!saved_.count(name)) ::unsetenv(name.c_str());
  for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
}

int TestBackend::readKey(const Screen& screen) {
  if (!pictureTrigger.empty() && !pictureCells &&
      screen.text().find(pictureTrigger) != std::string::npos)
    pictureCells = screen.cells();
  return HeadlessBackend::readKey(screen);
}

void ScreenTest::SetUp() {
  char buf[4096];
  oldDir = ::getcwd(buf, sizeof buf) ? buf : "/";
  dir = MakeTempDir();
  ASSERT_EQ(::chdir(dir.c_str()), 0);
  backend.keepScreens(true);
  SetDevices(backend);
  TheScreen() = Screen{};
  Colours() = ColourScheme{};
  auto p = std::make_unique<MemoryPrinter>();
  // The raw pointer is taken before the move hands the printer to the slot; TearDown clears it
  // once ResetSeams has emptied the slot.
  printer = p.get();
  SetPrinterDevice(std::move(p));
}

void ScreenTest::TearDown() {
  ResetSeams();
  printer = nullptr;
  environment.restore();
  // The folder is left before it is removed: in a deleted current directory the next SetUp's
  // getcwd would fail and oldDir would become "/".
  if (::chdir(oldDir.c_str()) != 0) {
  }
  RemoveTree(dir);
}

ScreenPicture ScreenTest::picture() const {
  return PictureOf(backend.pictureCells ? *backend.pictureCells : TheScreen().cells());
}

std::string ScreenTest::row(int r) const { return TheConsole().screen.rowText(r); }
std::string ScreenTest::screenText() const { return TheConsole().screen.text(); }
bool ScreenTest::onScreen(const std::string& text) const {
  return screenText().find(text) != std::string::npos;
}
bool ScreenTest::seenOnScreen(const std::string& text) const {
  // The kept screens end at the last key read, so anything drawn since is looked for on the
  // current screen.
  for (const auto& s : backend.screensAtKeys())
    if (s.find(text) != std::string::npos) return true;
  return onScreen(text);
}

// A missing file reads as "", just as an empty one does; Exists tells them apart.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace rq::test
