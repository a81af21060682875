// The places a system starts programs from besides a command line: the
// Start menu and the desktop of Windows, each a shortcut file. Linux has
// neither here; its launcher is a shell script (install/start_files.h).
#pragma once
#include <string>

namespace rq {

enum class ShortcutPlace { StartMenu, Desktop };

// True where the system has a Start menu to put a shortcut in.
[[nodiscard]] bool HasStartMenu();

// Makes (or replaces) the user's own shortcut called name in the place,
// which starts program (a full path) in folder, in a console window of
// 80 x 25. Returns 0 with its path in made, or an errno value.
[[nodiscard]] int MakeShortcut(ShortcutPlace place, const std::string& name,
                               const std::string& program, const std::string& folder,
                               std::string& made);

}  // namespace rq
