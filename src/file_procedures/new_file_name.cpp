/*
 * Asks for a new file's name until it gets one that can be used or the user gives up. Each entry
 * goes through the character, period, device-name and already-taken checks, and a failed check
 * shows its message and asks again. It makes no file, so the name is only known to be free at the
 * moment of the check.
 */
#include "file_procedures/new_file_name.h"

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/console/keys.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/pickers.h"

namespace rq {

namespace {

bool NameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

std::string NewFileNameEntry(const std::string& extension) {
  ExistingFilesList("*." + extension);
  std::string entry;
  for (;;) {
    TextResult r = ReadText(25, 24, " Enter New File Name ", 8, entry, Frame::Double);
    // Kept outside the loop's pass, so a refused name is handed back to the field at the next
    // prompt.
    entry = r.text;
    if (r.lastKey == key::Esc || entry.empty()) return "";

    bool valid = true;
    for (char c : entry)
      if (!NameCharacter(c)) valid = false;
    if (entry.find('.') != std::string::npos) {
      TwoToneSignal();
      Message(10, 25, "Do Not Input '.' - File Extension Appended Automatically");
      valid = false;
    }
    std::string fullName = ToUpper(entry + "." + extension);
    if (valid && kSystemKeepsDeviceNames && IsDeviceName(fullName)) {
      // The system opens such a name as a device: no file could be made.
      const std::string device = ToUpper(entry) + " is a device's name - No New File Created";
      TwoToneSignal();
      Message(CentredColumn(device.size()), 25, device);
      valid = false;
    } else if (NameTaken(fullName)) {
      TwoToneSignal();
      Message(17, 25, "This file already exists - No New File Created");
      valid = false;
    } else if (!valid) {
      // A period is no name character either, so "A.B" gets this message after its own one above,
      // unless the full name is taken.
      Message(20, 22, " Invalid characters or spaces in file name");
    }
    if (valid) return fullName;
  }
}

}  // namespace rq
