// The first reading of rq_import's file: its encoding, its header, its
// lines counted, and where the lines of each class lie, so that each class
// is read again on its own and the run never holds the whole file.
#pragma once
#include <string>
#include <vector>

#include "import/class_store.h"
#include "import/import_file.h"
#include "import/import_table.h"

namespace rq {

// One class's lines: runs of records in the file, each run holding lines
// of this class and, between them, only lines refused as they were read.
struct ClassLines {
  std::string named;  // as the first of its lines names it
  ClassPlace place;
  std::vector<RecordSpan> spans;
  size_t lines = 0;
};

struct ImportScan {
  ImportTable table;                // the header
  std::vector<std::string> unread;  // header columns not read
  size_t rows = 0;                  // records after the header
  std::vector<RecordSpan> refused;  // runs of records refused as they were read
  std::vector<ClassLines> classes;  // in the order each class first comes
};

// Reads the file through (twice when it turns out not to be UTF-8, its
// encoding then set to Windows-1252). codes: day codes, else a roster.
// False with the reason the run stops.
bool ScanImportFile(ImportFile& file, bool codes, const FolderNames& names, ImportScan& scan,
                    std::string& error);

}  // namespace rq
