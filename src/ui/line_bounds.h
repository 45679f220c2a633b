// The bound on the plain-text view's lines, and fitting an insertion within it.
#pragma once

#include <QString>

#include "files/board_file.h"

// How long and how many lines the plain-text view holds: as many lines as a board file
// brings in, each at most as long as a single-byte text may be. Beyond that nothing a
// board file or the board can use is lost, and typing and pasting stay quick.
struct LineBounds {
  int maxLineLength = 255;
  int maxLines = static_cast<int>(kMaxBoardLinesKept);
};

// Where an insertion goes: the characters before it on its first line, those after it
// on its last line (what a selection replaced is not counted), and the lines of the
// text that it leaves untouched.
struct InsertionPlace {
  int before = 0;
  int after = 0;
  int otherLines = 0;
};

// Cuts the text to insert (lines apart by '\n') so that after the insertion no line is
// longer than the bound and there are no more lines than the bound: a line's end is
// cut, and lines beyond the count are left out. Answers whether anything was cut.
// Reads the text once, however long it is.
bool FitInsertion(QString& text, const InsertionPlace& place, const LineBounds& bounds = {});
