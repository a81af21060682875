/*
 * Asks Windows for each name and returns it as UTF-8, or empty when the call fails.
 */
#include "platform/program/user_identity.h"

#include <windows.h>

#include "platform/files/win32/wide_names.h"

namespace rq {

std::string LoginName() {
  wchar_t name[256] = {};
  DWORD n = 256;
  // On success n counts the closing null here, unlike in MachineName.
  if (GetUserNameW(name, &n) && n > 1) return Utf8Name(std::wstring(name, n - 1));
  return "";
}

std::string MachineName() {
  wchar_t name[256] = {};
  DWORD n = 256;
  if (GetComputerNameExW(ComputerNameDnsHostname, name, &n)) return Utf8Name(std::wstring(name, n));
  return "";
}

}  // namespace rq
