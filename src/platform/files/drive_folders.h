// The installer's drives C:, D: and E: as this system has them. On Linux a
// drive is a folder: C: is the home folder unless RQ_DRIVE_C names another;
// D: and E: exist only where RQ_DRIVE_D and RQ_DRIVE_E name one. On Windows
// they are the machine's own fixed, removable and mapped network drives.
// Either way a set RQ_DRIVE_C, RQ_DRIVE_D or RQ_DRIVE_E names the folder
// that stands for the drive instead.
#pragma once
#include <string>

namespace rq {

// The folder standing for drive 'C', 'D' or 'E': its real path
// (RealPathOf), so a relative setting means the same from any folder.
// Empty when there is no such drive or its folder is not a directory.
[[nodiscard]] std::string DriveLetterFolder(char letter);

// True where the shell runs no batch file and no program by its bare name
// from the current folder (Linux): the installer then writes beside RQ.BAT
// a launcher that starts the program from anywhere.
[[nodiscard]] bool NeedsShellLauncher();

// The command a user types to run the file at path: on Windows with
// backslashes (cmd.exe takes a slash for an option) and in quotes when it
// holds a space; on Linux the path as it stands.
[[nodiscard]] std::string CommandTextOf(const std::string& path);

// The file name of one of the distribution's command-line programs as this
// system names programs: on Windows upper case with ".EXE" (rq_export is
// RQ_EXPORT.EXE), on Linux the name itself.
[[nodiscard]] std::string ProgramFileName(const std::string& name);

}  // namespace rq
