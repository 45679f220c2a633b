// One chess diagram painted on any painter: pictures, PDF pages and printers.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <string>
#include <variant>
#include <vector>

#include "board/annotations.h"
#include "board/diagram_view.h"

class ChessFont;
class QImage;
class PageChessFont;

// The colours of a diagram: the glyphs, the marker and the ground under them.
struct DiagramInk {
  QColor foreground = Qt::black;
  QColor background = Qt::white;
};

// The size of the board text in cells: its longest line by its number of lines.
QSize BoardTextCells(const std::vector<std::string>& lines);

// The cells a diagram takes: its board text, and a column after it for the marker of
// the side to move when it has one.
QSize DiagramCells(const std::vector<std::string>& lines, const DiagramView& view);

// Where the glyphs of the board text come from:
// - a chess font's own outlines, filled (pictures: the same pixels on every machine; the
//   cell must be the font's cell size, and ink beyond the board text is cut off there);
// - a page font's glyph runs (PDF files and printers: text that the file embeds, and a
//   byte the font has no glyph for is left empty);
// - the board text's picture made before from glyph cells, copied (a batch of pictures,
//   GlyphCells::Board; its size is the board text's in cells of the cell size).
using DiagramGlyphs = std::variant<const ChessFont*, const PageChessFont*, const QImage*>;

// Paints the diagram with the board text's top-left corner at origin, each character in
// a square cell of cell device units, line 0 at the top, as the chess-font view shows
// it: the board text's ground, the glyphs, the marks and arrows over them on the squares
// as the view turns them, and the marker of the side to move in the column after the
// board text when the view has one. The lines of a flipped view are turned already.
void PaintDiagram(QPainter& painter, const DiagramGlyphs& glyphs,
                  const std::vector<std::string>& lines, const DiagramView& view,
                  const BoardAnnotations& annotations, QPointF origin, qreal cell,
                  const DiagramInk& ink);
