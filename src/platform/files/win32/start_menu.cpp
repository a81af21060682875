/*
 * Writes a shell shortcut to the program into the Start menu or onto the desktop, using the
 * shell's COM objects. MakeShortcut finds the folder, fills a link object, tries to attach console
 * settings and saves the result as a .lnk file. Held releases each interface at the end of a scope
 * that closes before COM itself is shut down.
 */
#include "platform/files/start_menu.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cerrno>

#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// The console's classic sixteen colours, which a shortcut's console
// properties must name; a table of zeros would draw every colour black.
constexpr COLORREF kColours[16] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
    RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
};

NT_CONSOLE_PROPS ConsoleOf80By25() {
  NT_CONSOLE_PROPS p{};
  // AddDataBlock takes an untyped pointer and learns the block's length and kind from these two
  // header fields.
  p.dbh.cbSize = sizeof p;
  p.dbh.dwSignature = NT_CONSOLE_PROPS_SIG;
  // The low digit is the text colour and the high digit the background, both indexes into
  // ColorTable: 0x07 is entry 7, light grey, on entry 0, black. 0xF5 below is purple on white.
  p.wFillAttribute = 0x07;
  p.wPopupFillAttribute = 0xF5;
  p.dwScreenBufferSize = {80, 25};
  p.dwWindowSize = {80, 25};
  p.dwFontSize = {0, 16};
  p.uFontFamily = FF_MODERN | FIXED_PITCH;
  p.uFontWeight = FW_NORMAL;
  lstrcpyW(p.FaceName, L"Consolas");
  p.uCursorSize = 25;
  p.bInsertMode = TRUE;
  p.bAutoPosition = TRUE;
  p.uHistoryBufferSize = 50;
  p.uNumberOfHistoryBuffers = 4;
  for (int i = 0; i < 16; ++i) p.ColorTable[i] = kColours[i];
  return p;
}

// The COM interfaces held while the shortcut is made, released in turn.
template <class T>
struct Held {
  // Stays null until a COM call fills it in, so an interface never obtained is not released.
  T* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
};

std::string KnownFolder(ShortcutPlace place) {
  PWSTR path = nullptr;
  // Any place other than StartMenu means the desktop.
  const KNOWNFOLDERID& id = place == ShortcutPlace::StartMenu ? FOLDERID_Programs : FOLDERID_Desktop;
  // The flag creates the folder if it is missing. Failure gives an empty string, which
  // MakeShortcut turns into ENOENT.
  if (FAILED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path))) return "";
  std::string folder = Utf8Name(path);
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

bool HasStartMenu() { return true; }

int MakeShortcut(ShortcutPlace place, const std::string& name, const std::string& program,
                 const std::string& folder, std::string& made) {
  const std::string where = KnownFolder(place);
  if (where.empty()) return ENOENT;
  // Failure here does not stop the work, since the thread may already run COM in another mode;
  // init is kept so that the call at the end is made only to balance a success.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int error = EIO;
  {
    // These are destroyed in reverse order at the inner brace. Released after CoUninitialize, they
    // could call into a library already unloaded.
    Held<IShellLinkW> link;
    Held<IShellLinkDataList> data;
    Held<IPersistFile> file;
    // The shell's own spelling: backslashes only.
    auto backslashed = [](std::string path) {
      for (char& c : path)
        if (c == '/') c = '\\';
      return WideName(path);
    };
    const std::wstring target = backslashed(program), start = backslashed(folder);
    const std::string path = where + "\\" + name + ".lnk";
    NT_CONSOLE_PROPS console = ConsoleOf80By25();
    // The console's size goes with the shortcut where the shell keeps it
    // (Wine's does not); a shortcut without it still starts the program.
    auto addConsole = [&] {
      if (SUCCEEDED(link.p->QueryInterface(IID_IShellLinkDataList, reinterpret_cast<void**>(&data.p))))
        (void)data.p->AddDataBlock(&console);
      // The result is true whatever happened, so the chain below goes on to the save.
      return true;
    };
    // The chain stops at the first step that fails, leaving error at EIO and made untouched.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link.p))) &&
        SUCCEEDED(link.p->SetPath(target.c_str())) &&
        SUCCEEDED(link.p->SetWorkingDirectory(start.c_str())) &&
        SUCCEEDED(link.p->SetIconLocation(target.c_str(), 0)) &&
        SUCCEEDED(link.p->SetDescription(L"Rollquill, the attendance book")) && addConsole() &&
        SUCCEEDED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))) &&
        SUCCEEDED(file.p->Save(WideName(path).c_str(), TRUE))) {
      made = path;
      error = 0;
    }
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return error;
}

}  // namespace rq
