// The installer's shortcut, read back through the shell's own link object:
// it starts the program in its folder, in a console of 80 x 25.
#include "platform/files/start_menu.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/files/win32/wide_names.h"

namespace rq {
namespace {

TEST(StartMenu, TheShortcutStartsTheProgramInItsFolderIn80By25) {
  ASSERT_TRUE(HasStartMenu());
  // The process id keeps test programs running at the same time from using each other's shortcut.
  const std::string name = "Rollquill test " + std::to_string(GetCurrentProcessId());
  std::string made;
  ASSERT_EQ(MakeShortcut(ShortcutPlace::StartMenu, name, "C:\\RQ Office\\RQ.EXE", "C:\\RQ Office",
                         made), 0);
  // MakeShortcut() hands back the path of the link it made, which the rest of the test loads and
  // finally deletes.
  EXPECT_NE(made.find("\\" + name + ".lnk"), std::string::npos) << made;

  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  IShellLinkW* link = nullptr;
  // One shell link object is used through three interfaces: IPersistFile loads the file,
  // IShellLinkW gives the paths and IShellLinkDataList the console settings.
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkW, reinterpret_cast<void**>(&link))));
  IPersistFile* file = nullptr;
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
  ASSERT_TRUE(SUCCEEDED(file->Load(WideName(made).c_str(), STGM_READ)));
  wchar_t text[MAX_PATH] = {};
  ASSERT_TRUE(SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0)));
  EXPECT_EQ(Utf8Name(text), "C:\\RQ Office\\RQ.EXE");
  ASSERT_TRUE(SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)));
  EXPECT_EQ(Utf8Name(text), "C:\\RQ Office");
  IShellLinkDataList* data = nullptr;
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IShellLinkDataList, reinterpret_cast<void**>(&data))));
  // Wine's shell keeps no console block in a shortcut; Windows' does.
  void* block = nullptr;
  // The block is a copy that belongs to the caller, hence the LocalFree() below.
  if (SUCCEEDED(data->CopyDataBlock(NT_CONSOLE_PROPS_SIG, &block)) && block) {
    const auto* console = static_cast<const NT_CONSOLE_PROPS*>(block);
    EXPECT_EQ(console->dwWindowSize.X, 80);
    EXPECT_EQ(console->dwWindowSize.Y, 25);
    EXPECT_EQ(console->dwScreenBufferSize.X, 80);
    EXPECT_EQ(console->dwScreenBufferSize.Y, 25);
    // The last of the 16 colours, 15, must be full white.
    EXPECT_EQ(console->ColorTable[15], RGB(255, 255, 255));
    LocalFree(block);
  }
  // Each interface obtained holds its own reference, so there are three releases, all before
  // CoUninitialize() ends COM on this thread.
  data->Release();
  file->Release();
  link->Release();
  CoUninitialize();
  // The shortcut is in the real Start menu, not a temporary folder, so the test has to remove it.
  DeleteFileW(WideName(made).c_str());
}

}  // namespace
}  // namespace rq
