// A stop on a file error. Raised in one place and caught by main, which
// restores the terminal first and then writes "Runtime error N <cause>" to
// standard output and ends with N as exit code. Tests catch it directly.
#pragma once
#include <stdexcept>
#include <string>

namespace rq {

// PC error numbers for the causes the program can meet.
namespace dos_error {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;  // also: target exists, read-only, a directory
constexpr int NotSameDevice = 17;
constexpr int ReadError = 100;   // also: a partial record
constexpr int WriteError = 101;  // also: disk full
constexpr int InvalidNumber = 106;
}  // namespace dos_error

struct RunTimeStop : std::runtime_error {
  int code;
  RunTimeStop(int code, const std::string& cause);
};

// The line main writes: "Runtime error N" and the cause.
std::string RunTimeReport(const RunTimeStop& stop);

[[noreturn]] void RunTimeError(int code, const std::string& cause);
// The stop for a failed file operation: the errno's PC number, and the
// cause as "what: the system's reason".
[[noreturn]] void FileRunTimeError(int errnoValue, const std::string& what);

// The PC error number for an errno value.
int DosErrorOf(int errnoValue);

}  // namespace rq
