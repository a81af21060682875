// Which procedure a MenuChoice starts.
#pragma once
#include <functional>

namespace rq {

// Runs the procedure of the choice; false when the choice starts nothing.
bool RunMenuChoice(int choice);

// What the main loop calls with every choice: RunMenuChoice unless a test
// has put its own in (nullptr puts RunMenuChoice back).
using Dispatcher = std::function<void(int choice)>;
void SetDispatcher(Dispatcher dispatcher);
void Dispatch(int choice);

}  // namespace rq
