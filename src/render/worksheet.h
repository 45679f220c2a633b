// PDF worksheets: many diagrams of a chess font on numbered, captioned pages.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <string>
#include <vector>

#include "base/status.h"
#include "render/chess_font.h"
#include "render/diagram_pages.h"
#include "render/page_chess_font.h"

// A chess font ready for worksheets. Only fonts the font database knows are embedded in
// a PDF, so the font's data is lent to the database for as long as this is held: lent
// once for all the documents written in it, since each loan and its return make the
// database start over. Documents may be written in it at once, on threads of their own.
class WorksheetFont {
 public:
  explicit WorksheetFont(const ChessFont& font);
  ~WorksheetFont();
  WorksheetFont(const WorksheetFont&) = delete;
  WorksheetFont& operator=(const WorksheetFont&) = delete;

  // The font's glyphs for one document, on the thread that writes it.
  PageChessFont ForDocument() const;

 private:
  QByteArray data_;
  int lent_ = -1;            // the database's id of the lent font; -1 when it took none
  QString family_;           // as the database names the lent font; empty when it took none
  bool embeddable_ = false;  // the database draws this very font under that name
};

// The diagrams as a PDF document in the font, its glyphs embedded as text in the file
// (cells as for PaintWorksheet). The document goes into file (open for reading and
// writing, empty), so that one of any length is never held in memory.
//
// A long document is drawn in parts of some hundreds of diagrams, on up to `threads`
// threads at once, and the parts joined in order (PdfJoin). Where the parts begin does
// not depend on the threads, so that every number of them writes the same bytes.
Status WorksheetPdf(const WorksheetFont& font, const SheetDiagramSource& diagrams, QSize cells,
                    const SheetLayout& layout, const DiagramInk& ink, QIODevice& file,
                    std::size_t threads = 1);

// How many diagrams a part of a document holds with this many to a page: whole pages of
// some 768 diagrams, which take a tenth of a second or so to draw.
std::size_t DiagramsPerPart(int perPage);
