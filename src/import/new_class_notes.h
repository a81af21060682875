// A new class is two files, its class calendar and then its class file; a
// stop between the two would leave the calendar alone, a class no
// procedure can pick. Each creation leaves a note in the data folder's
// hidden folder ".rq-new-classes", holding both files' bytes, from before
// the first file is written until the class file is in place; a note that
// a stop left (nobody holds it) is finished at the next run.
#pragma once
#include <string>
#include <vector>

#include "platform/files/intent_file.h"

namespace rq {

// Notes the creation of classFile (a path in the data folder) with its
// calendar's name and both files' bytes, before either is written: 0 or
// the errno value (EEXIST while another run creates the same class).
int NoteNewClass(IntentFile& note, const std::string& classFile, const std::string& calendarName,
                 const std::string& calendarBytes, const std::string& classBytes);

// Finishes each creation in folder that a stop cut off: the class file is
// written from its note when the class calendar there is the one the note
// holds and no class file of the name is there (the calendar, the journal
// lines and the backup were all written before it); otherwise nothing of
// the creation is left to finish. Every note nobody holds goes. The names
// of the classes completed.
std::vector<std::string> FinishCutOffCreations(const std::string& folder);

}  // namespace rq
