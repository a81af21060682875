// The names a backup folder holds: those of the data files the program
// keeps (and so copies), and nothing else. A name from outside (a restore
// argument, a name found in a backup folder) is taken only when it is one
// of them: a bare name, never a path.
#pragma once
#include <string>

namespace rq {

enum class DataFileKind {
  None,            // no name of a data file
  ClassFile,       // SMITH.GR1: a grade code as extension
  ClassCalendar,   // SMITH.CR1: the class file's with C for its G
  MasterCalendar,  // FALL26.CAL
  Colours,         // rq_colors.dat
};

// What the name is a data file's name of, in any case: one to eight
// letters, digits or the PC's other name characters (no separator, no
// control byte, no dot), a dot and the extension of its kind; the colour
// file by its own name.
DataFileKind KindOfDataFileName(const std::string& name);

}  // namespace rq
