// The bytes of a printed line as the PDF page's font encoding
// (WinAnsiEncoding) holds them.
#pragma once
#include <string>

namespace rq {

// Printable ASCII stays; a code page 437 character that the encoding also
// holds (é, ñ, Ü, £, ½, ...) becomes its byte there; anything else, which
// would be a stray glyph on the page, becomes a blank.
std::string PdfLineText(const std::string& cp437Line);

}  // namespace rq
