// What loading a class file or a calendar found: the status every reader of
// the two files shares, the procedures' dialogue and the export alike.
#pragma once

namespace rq {

enum class LoadResult {
  Read,           // whole records, now in the table
  NotFound,       // no such file to be read; the table as it was
  Incomplete,     // a class file not of 50 whole records: the roster blank
  PartialRecord,  // ends in part of a record: the whole ones before it stored
  ReadError,      // only a read-only load: opened, but not read to its end
};

struct FileLoad {
  LoadResult result = LoadResult::NotFound;
  // The whole records read: a class file's reader stops at 51 (one past a
  // whole class), a calendar's at 255.
  int records = 0;
  int readError = 0;  // the errno of a ReadError
};

// Which files a load takes. The procedures take only a file they could also
// write back (an ordinary file readable and writable by its mode: the
// pickers' existence test); a program that only reads takes any ordinary
// file it can read.
enum class LoadAccess { ReadWrite, ReadOnly };

}  // namespace rq
