// PDF worksheets: many diagrams of a chess font on numbered, captioned pages.
#pragma once

#include <QIODevice>
#include <string>
#include <vector>

#include "base/status.h"
#include "render/chess_font.h"
#include "render/diagram_pages.h"

// The diagrams as a PDF document in the font, its glyphs embedded as text in the file,
// each page drawn as soon as its diagrams come (cells as for PaintWorksheet). The font is
// lent to the font database while the document is written; several documents may be
// written at once, on threads of their own.
// The document goes into file (open for reading and writing, empty), so that one of any
// length is never held in memory.
Status WorksheetPdf(const ChessFont& font, const SheetDiagramSource& diagrams, QSize cells,
                    const SheetLayout& layout, const DiagramInk& ink, QIODevice& file);
