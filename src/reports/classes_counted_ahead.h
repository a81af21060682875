// A report's classes read and counted ahead of it on reader threads, in the
// report's order, so that the report's own thread only shows, adds and
// prints: counting a class costs more than eight readers take to read one.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/name_list.h"
#include "platform/read_ahead.h"
#include "reports/tally_class_month.h"

namespace rq {

class ClassesCountedAhead {
 public:
  // The classes of the lists, one list after the other, in the order the
  // report takes them; monthText "01" to "12". The lists are the caller's
  // and stay as they are while this stands.
  ClassesCountedAhead(std::span<const NameList> classLists, std::string monthText);

  size_t size() const { return classes_; }
  // Class i's file name.
  std::string name(size_t i) const;

  // Class i of the list (i never goes down) as TallyClassMonth counts it,
  // with the same screens and messages; nullptr where it gives nothing. The
  // count stands until the next call. A class the readers found whole, with
  // its calendar, is only shown; any other is read again here by
  // TallyClassMonth, so its messages and errors come in their place.
  const ClassCount* tally(size_t i, ClassTables& tables);

 private:
  struct Counted {
    bool whole = false;
    ClassCount count;
  };
  // What one reader reads and decodes into, used again for each class (a
  // buffer for each kind of file, so neither is refilled to grow).
  struct Scratch {
    std::string classBytes, calendarBytes;
    ClassTables tables;
  };
  void count(size_t i, size_t reader);

  std::span<const NameList> lists_;
  size_t classes_ = 0;
  std::string month_;
  std::array<Counted, ReadAhead::kDepth> counted_;
  std::vector<Scratch> scratch_;
  std::optional<ClassCount> readHere_;
  // Last, so that its readers stop before what they fill goes.
  ReadAhead ahead_;
};

}  // namespace rq
