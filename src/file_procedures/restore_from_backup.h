// Restore from Backup: a data file that has backups (or one erased since)
// picked by name, its copies listed newest first, and the one picked put
// back exactly as rq_restore puts it back.
#pragma once

namespace rq {

void RestoreFromBackup();

}  // namespace rq
