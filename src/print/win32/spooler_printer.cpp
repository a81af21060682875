#include "print/win32/spooler_printer.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/win32/wide_names.h"
#include "print/job_pages.h"
#include "print/win32/spooler_state.h"

namespace rq {

namespace {

constexpr int kColumns = 80;
// Lines a page is laid out for: 11 inches at 6 lines to the inch.
constexpr int kPageLines = 66;

uint8_t StatusByteOf(PrinterState state) {
  switch (state) {
    case PrinterState::Ready: return kStatusReady;
    case PrinterState::OutOfPaper: return kStatusOutOfPaper;
    case PrinterState::OffLine: return kStatusOffLine;
    case PrinterState::Busy: return kStatusBusy;
    case PrinterState::PrinterError: return kStatusError;
  }
  return kStatusOffLine;
}

std::string TimeStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// An open printer handle, closed when it goes.
struct OpenedPrinter {
  HANDLE handle = nullptr;
  explicit OpenedPrinter(const std::string& name) {
    std::wstring wide = WideName(name);
    if (!OpenPrinterW(wide.data(), &handle, nullptr)) handle = nullptr;
  }
  ~OpenedPrinter() {
    if (handle) ClosePrinter(handle);
  }
  OpenedPrinter(const OpenedPrinter&) = delete;
  OpenedPrinter& operator=(const OpenedPrinter&) = delete;
};

std::wstring GlyphsOf(const std::string& cp437) {
  std::wstring out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) out += c == 0 ? L' ' : static_cast<wchar_t>(kCp437ToUnicode[c]);
  return out;
}

bool FolderExists(const std::string& folder) {
  DWORD a = GetFileAttributesW(WideName(folder).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Draws the pages on a printer's device context: every column the same
// width, the font as large as 80 columns and the page's lines allow.
bool DrawPages(HDC dc, const std::vector<std::vector<std::string>>& pages) {
  const int width = GetDeviceCaps(dc, HORZRES);
  const int height = GetDeviceCaps(dc, VERTRES);
  size_t lines = kPageLines;
  for (const auto& page : pages) lines = std::max(lines, page.size());
  const int column = std::max(1, width / kColumns);
  const int line = std::max(1, height / static_cast<int>(lines));
  // A fixed-pitch letter is about six tenths of its height wide.
  const int fontHeight = std::min(line, column * 5 / 3);
  HFONT font = CreateFontW(-fontHeight, column, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
  std::vector<INT> advance(kColumns * 4, column);
  bool ok = true;
  for (const auto& page : pages) {
    if (StartPage(dc) <= 0) {
      ok = false;
      break;
    }
    HGDIOBJ before = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < page.size(); ++i) {
      std::wstring text = GlyphsOf(page[i]);
      if (advance.size() < text.size()) advance.resize(text.size(), column);
      ExtTextOutW(dc, 0, static_cast<int>(i) * line, 0, nullptr, text.c_str(),
                  static_cast<UINT>(text.size()), advance.data());
    }
    SelectObject(dc, before);
    if (EndPage(dc) <= 0) {
      ok = false;
      break;
    }
  }
  DeleteObject(font);
  return ok;
}

}  // namespace

SpoolerPrinter::SpoolerPrinter(SpoolerTarget target, std::function<int64_t()> clock)
    : target_(std::move(target)), clock_(std::move(clock)) {}

std::string SpoolerPrinter::printerName() const {
  if (!target_.printer.empty()) return target_.printer;
  DWORD n = 0;
  GetDefaultPrinterW(nullptr, &n);
  if (n == 0) return "";
  std::wstring name(n, L'\0');
  if (!GetDefaultPrinterW(name.data(), &n)) return "";
  name.resize(wcslen(name.c_str()));
  return Utf8Name(name);
}

std::string SpoolerPrinter::where() const {
  if (!target_.outputFolder.empty()) return target_.outputFolder;
  return target_.printer.empty() ? "the default printer" : "printer " + target_.printer;
}

uint8_t SpoolerPrinter::printerStatus(const std::string& name) {
  OpenedPrinter p(name);
  if (!p.handle) return kStatusOffLine;  // no such printer
  DWORD need = 0;
  GetPrinterW(p.handle, 2, nullptr, 0, &need);
  if (need == 0) return kStatusOffLine;
  std::vector<BYTE> buf(need);
  if (!GetPrinterW(p.handle, 2, buf.data(), need, &need)) return kStatusOffLine;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
  return StatusByteOf(SpoolerPrinterState(info->Status, info->Attributes));
}

int SpoolerPrinter::jobQueued(const std::string& name) {
  OpenedPrinter p(name);
  if (!p.handle) return -1;
  DWORD need = 0;
  if (!GetJobW(p.handle, lastJob_, 1, nullptr, 0, &need) &&
      GetLastError() != ERROR_INSUFFICIENT_BUFFER)
    return 0;  // no such job any more: it has left the queue
  std::vector<BYTE> buf(std::max<DWORD>(need, sizeof(JOB_INFO_1W)));
  if (!GetJobW(p.handle, lastJob_, 1, buf.data(), static_cast<DWORD>(buf.size()), &need)) return 0;
  const auto* job = reinterpret_cast<const JOB_INFO_1W*>(buf.data());
  constexpr DWORD kGone = JOB_STATUS_PRINTED | JOB_STATUS_DELETED | JOB_STATUS_COMPLETE;
  return (job->Status & kGone) ? 0 : 1;
}

uint8_t SpoolerPrinter::statusByte() {
  if (!target_.outputFolder.empty() && !FolderExists(target_.outputFolder)) return kStatusOffLine;
  // The busy wait asks ten times a second; the spooler is asked once a
  // second and a busy answer kept in between.
  if (lastStatus_ == kStatusBusy && clock_() - lastAskMs_ < kAskEveryMs) return lastStatus_;
  const std::string name = printerName();
  if (name.empty()) return lastStatus_ = kStatusOffLine;
  uint8_t status = kStatusBusy;
  if (lastJob_ > 0) {
    int queued = jobQueued(name);
    if (queued < 0) {
      lastJob_ = 0;  // a printer that cannot be asked is not waited for
      status = kStatusOffLine;
    } else if (queued == 0) {
      lastJob_ = 0;
    }
  }
  if (lastJob_ == 0 && status != kStatusOffLine) status = printerStatus(name);
  lastAskMs_ = clock_();
  return lastStatus_ = status;
}

bool SpoolerPrinter::send(const std::string& bytes, const std::string& name) {
  const std::string printer = printerName();
  if (printer.empty()) {
    failure_ = where() + ": there is no such printer";
    return false;
  }
  // Opening a printer can wait on a file server; what is drawn is seen first.
  FlushScreen();
  HDC dc = CreateDCW(L"WINSPOOL", WideName(printer).c_str(), nullptr, nullptr);
  if (!dc) {
    failure_ = where() + ": the printer could not be opened";
    return false;
  }
  const std::wstring title = WideName(name);
  std::wstring output;
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = title.c_str();
  if (!target_.outputFolder.empty()) {
    std::string stem = target_.outputFolder + "/" + JobFileStem(name) + "-" + TimeStamp();
    std::string path = stem + ".pdf";
    for (int n = 2; GetFileAttributesW(WideName(path).c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
      path = stem + "-" + std::to_string(n) + ".pdf";
    output = WideName(path);
    doc.lpszOutput = output.c_str();
  }
  const int job = StartDocW(dc, &doc);
  if (job <= 0) {
    DeleteDC(dc);
    failure_ = where() + ": the job was not taken";
    return false;
  }
  if (!DrawPages(dc, SplitJobPages(bytes))) {
    AbortDoc(dc);
    DeleteDC(dc);
    failure_ = where() + ": the job could not be sent";
    return false;
  }
  const bool ended = EndDoc(dc) > 0;
  DeleteDC(dc);
  if (!ended) {
    failure_ = where() + ": the job could not be sent";
    return false;
  }
  lastJob_ = static_cast<unsigned long>(job);
  lastStatus_ = kStatusReady;  // the next status call asks at once
  return true;
}

}  // namespace rq
