// Windows, boxes, text and the one-line message: the drawing every screen
// of the program is made of. All positions count from 1.
#pragma once
#include <cstdint>
#include <string>

#include "platform/console/screen.h"

namespace rq {

enum class Frame { None, Single, Double };

// Clears the whole screen; by default in the standard colours.
void ClearScreen();
void ClearScreen(uint8_t attr);

// A framed box, its inside filled with spaces in attr.
void DrawBox(int col1, int row1, int col2, int row2, Frame frame, uint8_t attr);
// Text at a position.
void WriteAt(int col, int row, const std::string& text, uint8_t attr);
// Text centred across the 80 columns: column 1 + (80 - length) / 2.
void WriteCentred(int row, const std::string& text, uint8_t attr);
// Text centred between two columns (inclusive).
void WriteCentredIn(int col1, int col2, int row, const std::string& text, uint8_t attr);
// Text written downwards from (col, row).
void WriteDown(int col, int row, const std::string& text, uint8_t attr);
// The column that centres a text of this length on the 80-column screen.
int CentredColumn(size_t length);

// The title box of the pickers: columns 15 to 65, rows 1 to 3, double
// frame, help colours, the text centred on row 2.
void TitleBox(const std::string& title);
// The same box on rows 23 to 25 with the text centred on row 24.
void EscBox(const std::string& text);

// Writes text in the error colours at (col, row), waits for any key, and
// puts back what was under it.
void Message(int col, int row, const std::string& text);
// Message() on row 12 at the column that centres the text the way the
// program's fixed message columns do: half the free width.
void MessageCentred(const std::string& text);

// The "Please Wait" box: columns 15 to 65, rows 9 to 15, single frame,
// standard colours, the text centred on row 12. Stays until the next clear.
void PleaseWait(const std::string& text);

// The two-tone signal of the new-file-name entry.
void TwoToneSignal();

void HideCursor();
void NormalCursor();

}  // namespace rq
