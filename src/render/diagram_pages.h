// Chess diagrams on pages: PDF files and printers, for the editor and the converter.
#pragma once

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/annotations.h"
#include "board/diagram_view.h"
#include "platform/paper_size.h"
#include "render/coordinate_boxes.h"
#include "render/page_chess_font.h"
#include "render/paint_diagram.h"
#include "render/worksheet_plan.h"

// The board text is drawn as text in the chess font, one square cell per character, as
// the chess-font view shows it: on a PDF device the font goes into the file, so that a
// reader or printer shows the diagram without it installed.

struct SheetLayout {
  SheetGrid grid = {6, 2, 3};
  QPageSize page = QPageSize(QPageSize::A4);
  QString title;  // at the top of every page; empty for none
  // The answers of the diagrams, by number, for a last page of them; empty for none.
  QStringList answers;
  // The number of the first diagram: the pages of a long worksheet are drawn in parts.
  int firstNumber = 1;
};

QPageSize PageSizeOf(PaperSize paper);

// The side of a square of the worksheet's diagrams, in whole points: the largest that
// lets diagrams of this many cells fill the grid of the page with their captions.
int SheetCellPoints(const SheetLayout& layout, QSize cells);

// Paints the diagrams on the device, grid.perPage to a page, left to right and top to
// bottom, each numbered from layout.firstNumber and centred in its place, every page as
// soon as its diagrams are in; then the answers, on pages of their own. cells is the most cells any of them takes (DiagramCells), which sets
// the one square size they all share. The device's page is set to the layout's, with
// no margins (the layout keeps its own).
void PaintWorksheet(QPagedPaintDevice& device, const PageChessFont& font,
                    const SheetDiagramSource& diagrams, QSize cells, const SheetLayout& layout,
                    const DiagramInk& ink);

// Paints one diagram centred on the device's page (as the device sets it), each cell
// cellPoints points wide, or smaller when the diagram would not fit the printable area.
// Answers the cell size used, in points.
// With boxes, the indicator boxes are painted over the frame as the window shows them.
qreal PaintCentredDiagram(QPagedPaintDevice& device, const PageChessFont& font,
                          const std::vector<std::string>& lines, qreal cellPoints,
                          const DiagramInk& ink, const CoordinateBoxes* boxes = nullptr);

// The characters of a worksheet's caption or title that no installed font can draw, so
// that they would show as empty boxes.
std::vector<char32_t> UndrawableOnSheet(const std::string& utf8);
