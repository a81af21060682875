#include "app/program.h"

#include <unistd.h>


#include "app/dispatch.h"
#include "app/help_texts.h"
#include "app/menu_definition.h"
#include "platform/console.h"
#include "platform/file_replace.h"
#include "platform/folders.h"
#include "platform/run_time_error.h"
#include "print/printer.h"
#include "print/printer_device.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/menu.h"

namespace rq {

namespace {

std::string& startDirectory() {
  static std::string d;
  return d;
}

std::string& closing() {
  static std::string s;
  return s;
}

// The menu colours follow the scheme as it is now, so a change made in
// Customize Colors shows at the next showing.
MenuStyle mainMenuStyle() {
  const ColourScheme& c = colours();
  return MenuStyle{
      standardAttr(),
      attrOf(c.helpFg, c.standardBg),
      attrOf(c.errorFg, c.helpBg),
      errorAttr(),
      attrOf(c.standardFg, c.standardBg),
  };
}

void drawMenuBackground() {
  screen().fill(Rect{}, 177, attrOf(15, 1));
  writeCentred(22, "Press F1 for Help", helpAttr());
}

}  // namespace

const std::string& StartDirectory() { return startDirectory(); }
const std::string& closingOutput() { return closing(); }

int RunRollquill(PrinterSetup printer) {
  closing().clear();
  std::optional<std::string> cwd = currentDirectory();
  if (printer == PrinterSetup::FromEnvironment)
    setPrinterDevice(openPrinterFromEnvironment(cwd ? *cwd : "."));
  loadColours();
  PrinterReset();
  hideCursor();
  if (!cwd) {
    closing() = "\a>>>No such drive<<<\n";
    return 0;
  }
  startDirectory() = *cwd;

  for (;;) {
    std::vector<std::string> definition = MenuDefinition();
    drawMenuBackground();
    MenuPick pick = showMenu(definition, MenuPick{1, 0}, mainMenuStyle(), MenuHelpCallback);
    clearScreen();
    int choice = MenuChoiceOf(pick.main, pick.sub);
    discardTypeahead();
    dispatch(choice);
    returnToDirectory(startDirectory());
    if (choice == kQuitChoice) break;
  }
  // Temporary files a crash left behind are hidden and never taken for a
  // class; they are cleared away on the way out rather than at start-up,
  // where a scan of a large district's folder would delay the first menu.
  removeStaleTemporaries();
  normalCursor();
  present();
  return 0;
}

}  // namespace rq
