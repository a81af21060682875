// A class rename moves two files, the class file and then its calendar; a
// crash between the two moves would leave the class under its new name
// and its calendar under the old one. Each rename leaves a note in the
// hidden folder ".rq-renames" until both files have moved; a note left by
// a crash is finished or undone, and said so, at the next start and at the
// next rename or pick of a class.
#pragma once
#include <string>

#include "platform/files/intent_file.h"

namespace rq {

// Notes the rename of classFile to newName before anything moves. The
// note goes when the note does; one left behind is mended later.
[[nodiscard]] int NoteClassRename(IntentFile& note, const std::string& classFile, const std::string& newName);

// Finishes or undoes every rename in the folder whose note nobody holds,
// with a message for each that moved a file.
void RepairInterruptedRenames(const std::string& folder = ".");

}  // namespace rq
