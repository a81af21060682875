// Any bytes as a class file: the roster is filled or the read stops with a
// partial record; then everything the procedures take from a record is
// taken, over every slot and every day.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/class_file.h"
#include "platform/run_time_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  rq::ClassRosterTable& roster = rq::ClassRoster();
  try {
    rq::DecodeClassBytes(bytes, roster, "FUZZ.GR1");
  } catch (const rq::RunTimeStop& stop) {
    if (stop.code != rq::dos_error::ReadError) __builtin_trap();
  }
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
