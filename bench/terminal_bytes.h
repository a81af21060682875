// What the terminal backend writes: the real procedures run with their
// keys from a list while their screens go through the terminal backend to
// a pseudo-terminal, whose bytes are counted.
#pragma once
#include <cstddef>
#include <string>

namespace rq::bench {

struct TerminalFigures {
  bool ok = false;
  std::string why;
  size_t stepBytes = 0;       // one cursor key
  size_t fullPaintBytes = 0;  // the screen drawn before it
};

// Lays a one-class district in dir and steps the weekly grid's cursor once.
TerminalFigures MeasureGridStep(const std::string& dir);

// Lays twenty first-grade classes in dir and steps the file browser's
// highlight down once (the class summary's class picker).
TerminalFigures MeasureBrowserStep(const std::string& dir);

// Lays twenty classes and a master calendar in dir and runs Mass Update
// over them with every class answered: the bytes one class draws, from its
// answer to the next class's question.
TerminalFigures MeasureMassUpdateStep(const std::string& dir);

// Bytes written for a whole district summary over the classes in dir.
size_t DistrictSummaryBytes(const std::string& dir, std::string& why);

}  // namespace rq::bench
