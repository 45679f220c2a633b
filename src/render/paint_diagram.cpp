// Painting one diagram: ground, glyphs, arrows and marks, the side-to-move marker.
#include "render/paint_diagram.h"

#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <optional>

#include "render/annotation_overlay.h"
#include "render/board_glyphs.h"
#include "render/chess_font.h"
#include "render/diagram.h"
#include "render/page_chess_font.h"
#include "render/side_to_move_marker.h"
#include "render/worksheet_plan.h"

QSize BoardTextCells(const std::vector<std::string>& lines) { return DiagramCells(lines, {}); }

QSize DiagramCells(const std::vector<std::string>& lines, const DiagramView& view) {
  const DiagramCellCount cells = CellsOfDiagram(lines, view);
  return {cells.columns, cells.rows};
}

namespace {

void PaintOutlines(QPainter& painter, const ChessFont& font, const std::vector<std::string>& lines,
                   QPointF origin, qreal cell, const QRectF& board, const QColor& foreground) {
  painter.save();
  // A picture of the board text alone ends at its edge, and so does the ink here.
  painter.setClipRect(board.toAlignedRect());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(foreground);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string& line = lines[row];
    for (std::size_t column = 0; column < line.size(); ++column) {
      const QPainterPath& outline = font.Outline(static_cast<unsigned char>(line[column]));
      if (outline.isEmpty()) continue;
      painter.drawPath(outline.translated(origin.x() + static_cast<qreal>(column) * cell,
                                          origin.y() + static_cast<qreal>(row) * cell + font.Ascent()));
    }
  }
  painter.restore();
}

void PaintGlyphRuns(QPainter& painter, const PageChessFont& font,
                    const std::vector<std::string>& lines, QPointF origin, qreal cell,
                    const QColor& foreground) {
  const QRawFont raw = font.At(cell);
  painter.save();
  painter.setPen(foreground);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    DrawBoardLine(painter, raw, font.Glyphs(), lines[row],
                  origin + QPointF(0, static_cast<qreal>(row) * cell), cell);
  }
  painter.restore();
}

void PaintBoardPicture(QPainter& painter, const QImage& board, QPointF origin) {
  painter.drawImage(origin, board);
}

}  // namespace

void PaintDiagram(QPainter& painter, const DiagramGlyphs& glyphs,
                  const std::vector<std::string>& lines, const DiagramView& view,
                  const BoardAnnotations& annotations, QPointF origin, qreal cell,
                  const DiagramInk& ink) {
  const QSize cells = BoardTextCells(lines);
  const QRectF board(origin, QSizeF(cells.width() * cell, cells.height() * cell));
  painter.fillRect(board, ink.background);
  if (const auto* font = std::get_if<const ChessFont*>(&glyphs)) {
    PaintOutlines(painter, **font, lines, origin, cell, board, ink.foreground);
  } else if (const auto* page = std::get_if<const PageChessFont*>(&glyphs)) {
    PaintGlyphRuns(painter, **page, lines, origin, cell, ink.foreground);
  } else {
    PaintBoardPicture(painter, *std::get<const QImage*>(glyphs), origin);
  }
  PaintAnnotations(painter, annotations, origin, cell, view.flipped);
  if (const std::optional<PieceColour> side = view.sideToMove) {
    const QRectF marker =
        SideToMoveMarkerCell(origin, cell, cells.width(), SideToMoveLine(*side, view.flipped));
    painter.fillRect(marker, ink.background);
    PaintSideToMoveMarker(painter, marker, *side, ink.foreground, ink.background);
  }
}
