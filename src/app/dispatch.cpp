/*
 * Sends a menu choice to the dispatcher held in one static, or to the menu table's procedure when
 * none is held.
 */
#include "app/dispatch.h"

#include "app/menu_table.h"

namespace rq {

namespace {

Dispatcher& Current() {
  static Dispatcher d;
  return d;
}

}  // namespace

bool RunMenuChoice(int choice) {
  // Quit and the bar-only choices start nothing.
  const MenuPickEntry* pick = MenuPickOf(choice);
  if (!pick || !pick->run) return false;
  pick->run();
  return true;
}

void SetDispatcher(Dispatcher dispatcher) { Current() = std::move(dispatcher); }

void Dispatch(int choice) {
  // An empty std::function tests false, as it does at first.
  if (Current())
    Current()(choice);
  else
    RunMenuChoice(choice);
}

}  // namespace rq
