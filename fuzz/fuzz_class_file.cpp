// Any bytes as a class file: the roster is filled, blanked or filled up to a
// partial record, and the status says which; then everything the procedures take from a record is
// taken, over every slot and every day.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/class_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  static rq::ClassRosterTable roster;
  const rq::FileLoad load = rq::DecodeClassBytes(bytes, roster);
  const bool partial = size % rq::StudentRecord::kSize != 0;
  if ((load.result == rq::LoadResult::PartialRecord) != partial) __builtin_trap();
  if (load.records != roster.RecordCount) __builtin_trap();
  size_t sum = 0;
  for (const rq::StudentRecord& r : roster.slots) {
    sum += r.inUse();
    sum += rq::PickListLine(r).size();
    sum += r.dayCodes.str().size() + r.parentName.str().size();
    for (int i = 1; i <= 255; ++i) sum += static_cast<unsigned char>(r.dayCode(i));
    if (rq::EncodeStudent(r).size() != rq::StudentRecord::kSize) __builtin_trap();
  }
  volatile size_t keep = sum;
  (void)keep;
  return 0;
}
