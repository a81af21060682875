#include "app/program.h"

#include <unistd.h>

#include <ctime>

#include "app/dispatch.h"
#include "app/help_texts.h"
#include "app/menu_definition.h"
#include "file_procedures/interrupted_renames.h"
#include "platform/console/console.h"
#include "platform/files/replacing_save.h"
#include "platform/files/folders.h"
#include "platform/program/run_time_error.h"
#include "print/printer.h"
#include "records/backups.h"
#include "print/printer_device.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/menu.h"

namespace rq {

namespace {

// The menu colours follow the scheme as it is now, so a change made in
// Customize Colors shows at the next showing.
MenuStyle MainMenuStyle() {
  const ColourScheme& c = Colours();
  return MenuStyle{
      StandardAttr(),
      AttrOf(c.helpFg, c.standardBg),
      AttrOf(c.errorFg, c.helpBg),
      ErrorAttr(),
      AttrOf(c.standardFg, c.standardBg),
  };
}

void DrawMenuBackground() {
  TheScreen().fill(Rect{}, 177, AttrOf(15, 1));
  WriteCentred(22, "Press F1 for Help", HelpAttr());
}

}  // namespace

RunEnd RunRollquill(PrinterSetup printer) {
  std::optional<std::string> cwd = CurrentDirectory();
  if (printer == PrinterSetup::FromEnvironment)
    SetPrinterDevice(OpenPrinterFromEnvironment(cwd ? *cwd : "."));
  // The colour file under its usual names costs a lookup or two; a search
  // of the folder for another spelling waits until the first menu stands.
  bool coloursSettled = LoadColoursByUsualName();
  if (!coloursSettled) Colours() = ColourScheme{};
  PrinterReset();
  HideCursor();
  if (!cwd) return {0, "\a>>>No such drive<<<\n"};
  const std::string start = *cwd;
  // Backups past their days go at start-up, never the newest day's.
  PruneBackups(BackupRoot(start), DayFolderName(std::time(nullptr)), BackupDays());
  // A class rename a crash cut in two is put whole before anyone works.
  RepairInterruptedRenames();

  for (;;) {
    std::vector<std::string> definition = MenuDefinition();
    DrawMenuBackground();
    if (!coloursSettled) {
      // A large district's folder takes tens of milliseconds to search: the
      // first menu is seen in the default colours meanwhile, and drawn
      // again in those of a colour file found under another spelling.
      DrawMenuBar(definition, MenuPick{1, 0}, MainMenuStyle());
      FlushScreen();
      LoadColours();
      coloursSettled = true;
      DrawMenuBackground();
    }
    MenuPick pick = ShowMenu(definition, MenuPick{1, 0}, MainMenuStyle(), MenuHelpCallback);
    ClearScreen();
    int choice = MenuChoiceOf(pick.main, pick.sub);
    DiscardTypeahead();
    Dispatch(choice);
    ReturnToDirectory(start);
    if (QuitsTheProgram(choice)) break;
  }
  // Temporary files a crash left behind are hidden and never taken for a
  // class; they are cleared away on the way out rather than at start-up,
  // where a scan of a large district's folder would delay the first menu.
  RemoveStaleTemporaries();
  RemoveStaleBackupTemporaries(BackupRoot(start));
  NormalCursor();
  Present();
  return {};
}

}  // namespace rq
