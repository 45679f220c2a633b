// Writing worksheets of diagrams as PDF.
#include "render/worksheet.h"

#include <QFontDatabase>
#include <QPdfWriter>

#include "render/pdf_font_names.h"

namespace {

QFont ChessTextFont(const QString& family) {
  QFont font(family);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace

WorksheetFont::WorksheetFont(const ChessFont& font)
    : data_(font.Data().data(), static_cast<qsizetype>(font.Data().size())),
      lent_(QFontDatabase::addApplicationFontFromData(data_)) {
  if (lent_ >= 0) family_ = QFontDatabase::applicationFontFamilies(lent_).value(0);
  // Where the database would draw another build of the family (or none), the glyphs
  // are drawn as their outlines: the same diagram, only not as text.
  const QRawFont fromFile(data_, 32);
  const QRawFont found = QRawFont::fromFont(ChessTextFont(family_));
  embeddable_ = !family_.isEmpty() && found.isValid() &&
                found.fontTable("head") == fromFile.fontTable("head") &&
                found.fontTable("cmap") == fromFile.fontTable("cmap");
}

WorksheetFont::~WorksheetFont() {
  if (lent_ >= 0) QFontDatabase::removeApplicationFont(lent_);
}

PageChessFont WorksheetFont::ForDocument() const {
  // Each document its own font objects: the toolkit's are not to be shared between threads.
  return embeddable_ ? PageChessFont(ChessTextFont(family_)) : PageChessFont(QRawFont(data_, 32));
}

Status WorksheetPdf(const WorksheetFont& font, const SheetDiagramSource& diagrams, QSize cells,
                    const SheetLayout& layout, const DiagramInk& ink, QIODevice& file) {
  const PageChessFont pageFont = font.ForDocument();
  {
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("velmoran-convert"));
    writer.setTitle(layout.title.isEmpty() ? QStringLiteral("Chess diagrams") : layout.title);
    PaintWorksheet(writer, pageFont, diagrams, cells, layout, ink);
  }
  if (file.size() == 0 || !WithSubsetTags(file))
    return Status::Fail("the PDF file could not be written: " + file.errorString().toStdString());
  return Status::Ok();
}
