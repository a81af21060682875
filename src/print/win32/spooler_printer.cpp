/*
 * Draws printouts with GDI and sends them as spooler jobs. write() feeds its bytes to pages_, and
 * the first finished page makes startJob() open the device context and document; drawPages() draws
 * into them from then on. endJob() draws what is left, ends the document and keeps the job number,
 * which statusByte() follows until that job has left the queue. A failure sets jobFailed_, so
 * later pages of the printout are dropped until endJob() returns false and clears it.
 */
#include "print/win32/spooler_printer.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/cp437.h"
#include "platform/files/win32/wide_names.h"
#include "print/job_pages.h"
#include "print/printer.h"
#include "print/printout_pages.h"
#include "print/win32/shown_name.h"
#include "print/win32/spooler_state.h"

namespace rq {

namespace {

constexpr int kColumns = 80;
// Lines a page is laid out for: 11 inches at 6 lines to the inch.
constexpr int kPageLines = 66;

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

// One wide character per byte, so a letter's index stays its column; a zero byte becomes a space.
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

// The font for 80 columns of a page's lines: every column the same width,
// the letters as large as 80 columns and a page's lines allow.
struct PageLayout {
  int column = 1, line = 1;
  HFONT font = nullptr;
};

PageLayout LayoutOf(HDC dc) {
  PageLayout layout;
  layout.column = std::max(1, GetDeviceCaps(dc, HORZRES) / kColumns);
  layout.line = std::max(1, GetDeviceCaps(dc, VERTRES) / kPageLines);
  // A fixed-pitch letter is about six tenths of its height wide.
  const int fontHeight = std::min(layout.line, layout.column * 5 / 3);
  // A negative height asks for the letters' own height, without the internal leading a positive
  // one includes.
  layout.font = CreateFontW(-fontHeight, layout.column, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
  return layout;
}

bool DrawPage(HDC dc, const std::vector<std::string>& lines) {
  const PageLayout layout = LayoutOf(dc);
  // A page longer than the paper's lines is squeezed onto it, not cut.
  const int line = lines.size() > kPageLines
                       ? std::max(1, GetDeviceCaps(dc, VERTRES) / static_cast<int>(lines.size()))
                       : layout.line;
  if (StartPage(dc) <= 0) {
    DeleteObject(layout.font);
    return false;
  }
  HGDIOBJ before = SelectObject(dc, layout.font);
  SetBkMode(dc, TRANSPARENT);
  std::vector<INT> advance(kColumns, layout.column);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::wstring text = GlyphsOf(lines[i]);
    // ExtTextOutW reads one advance per character, so a line over 80 letters needs a longer array.
    if (advance.size() < text.size()) advance.resize(text.size(), layout.column);
    // The advances pin each letter to its column whatever width the font gives it. On 6600 dots,
    // 100 lines stand 66 dots apart, though the font keeps the size chosen for 66 lines.
    ExtTextOutW(dc, 0, static_cast<int>(i) * line, 0, nullptr, text.c_str(),
                static_cast<UINT>(text.size()), advance.data());
  }
  // The font must be out of the device context before it is deleted.
  SelectObject(dc, before);
  DeleteObject(layout.font);
  return EndPage(dc) > 0;
}

}  // namespace

SpoolerPrinter::SpoolerPrinter(SpoolerTarget target, std::function<int64_t()> clock)
    : target_(std::move(target)), clock_(std::move(clock)) {}

std::string SpoolerPrinter::printerName() const {
  if (!target_.printer.empty()) return target_.printer;
  DWORD n = 0;
  // The first call only reports the length, terminator included; the resize below cuts the
  // terminator off again.
  GetDefaultPrinterW(nullptr, &n);
  if (n == 0) return "";
  std::wstring name(n, L'\0');
  if (!GetDefaultPrinterW(name.data(), &n)) return "";
  name.resize(wcslen(name.c_str()));
  return Utf8Name(name);
}

std::string SpoolerPrinter::shownName() const {
  std::string name = printerName();
  if (name.empty()) name = target_.printer.empty() ? "no default printer in Windows" : target_.printer;
  if (!target_.outputFolder.empty()) name += " to " + target_.outputFolder;
  return ShownName(name);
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

// Without a buffer the size query fails even for a job that exists, so only an error other than
// ERROR_INSUFFICIENT_BUFFER means the job is gone. A job still listed but marked printed, deleted
// or complete counts as gone too.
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
  // Busy stands while the last job is queued; the printer's own state is asked only once lastJob_
  // is 0.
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
  // Read after the spooler has answered, so a slow answer does not use up the second's pause.
  lastAskMs_ = clock_();
  return lastStatus_ = status;
}

// True can mean that the bytes are only held: nothing reaches the spooler before a page is
// finished.
bool SpoolerPrinter::write(std::string_view bytes) {
  const std::vector<PrintoutPages::Page> pages = pages_.add(bytes);
  if (jobFailed_) return false;
  if (pages.empty()) return true;
  if (!dc_ && !startJob(name_.empty() ? DefaultJobName(pages_.opening()) : name_)) return false;
  return drawPages(pages);
}

bool SpoolerPrinter::endJob() {
  if (!pages_.started()) {
    name_.clear();  // a name given for a printout that did not happen
    return true;
  }
  // Settled before finish(), which empties opening(). With a job already open the title goes
  // unused.
  const std::string title =
      dc_ || !name_.empty() ? name_ : DefaultJobName(pages_.opening());
  // Called even after a failure, so that the next printout starts with an empty splitter.
  const std::vector<PrintoutPages::Page> pages = pages_.finish();
  name_.clear();
  if (jobFailed_) {
    jobFailed_ = false;
    return false;
  }
  // A printout whose pages were all held back until now gets its job here. A failed start leaves
  // jobFailed_ set, which would block the next printout.
  if (!dc_ && !startJob(title)) {
    jobFailed_ = false;
    return false;
  }
  if (!drawPages(pages)) {
    jobFailed_ = false;
    return false;
  }
  HDC dc = static_cast<HDC>(dc_);
  const bool ended = EndDoc(dc) > 0;
  DeleteDC(dc);
  dc_ = nullptr;
  if (!ended) {
    failure_ = where() + ": the job could not be sent";
    return false;
  }
  lastJob_ = static_cast<unsigned long>(jobId_);
  // A busy answer kept from before would otherwise be repeated for up to a second without looking
  // at the new job.
  lastStatus_ = kStatusReady;  // the next status call asks at once
  return true;
}

bool SpoolerPrinter::startJob(const std::string& title) {
  jobFailed_ = true;  // until the spooler has taken the job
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
  // doc only points into wideTitle and output, so both must live until StartDocW returns.
  const std::wstring wideTitle = WideName(title);
  std::wstring output;
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = wideTitle.c_str();
  if (!target_.outputFolder.empty()) {
    output = WideName(NewJobPdfPath(target_.outputFolder, title));
    doc.lpszOutput = output.c_str();
  }
  // A positive result is the spooler's job number, which jobQueued() later asks for.
  const int job = StartDocW(dc, &doc);
  if (job <= 0) {
    DeleteDC(dc);
    failure_ = where() + ": the job was not taken";
    return false;
  }
  dc_ = dc;
  jobId_ = job;
  jobFailed_ = false;
  return true;
}

// Needs an open dc_. The first page that fails cancels the whole job, pages already drawn
// included.
bool SpoolerPrinter::drawPages(const std::vector<PrintoutPages::Page>& pages) {
  for (const auto& page : pages) {
    if (!DrawPage(static_cast<HDC>(dc_), page)) {
      failure_ = where() + ": the job could not be sent";
      abandonJob();
      jobFailed_ = true;
      return false;
    }
  }
  return true;
}

void SpoolerPrinter::abandonJob() {
  if (!dc_) return;
  HDC dc = static_cast<HDC>(dc_);
  AbortDoc(dc);
  DeleteDC(dc);
  dc_ = nullptr;
}

// Cancels a printout that never reached endJob(); a job already sent has left dc_ null and stays
// queued.
SpoolerPrinter::~SpoolerPrinter() { abandonJob(); }

}  // namespace rq
