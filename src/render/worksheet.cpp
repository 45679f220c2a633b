// Writing worksheets of diagrams as PDF.
#include "render/worksheet.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPdfWriter>

#include "render/pdf_font_names.h"

namespace {

// Only fonts the font database knows are embedded in a PDF: the file's data is added as
// an application font for as long as the document is written.
class LentFont {
 public:
  explicit LentFont(const QByteArray& data) : id_(QFontDatabase::addApplicationFontFromData(data)) {}
  ~LentFont() {
    if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
  }
  LentFont(const LentFont&) = delete;
  LentFont& operator=(const LentFont&) = delete;

  QString Family() const {
    return id_ >= 0 ? QFontDatabase::applicationFontFamilies(id_).value(0) : QString();
  }

 private:
  int id_;
};

}  // namespace

Status WorksheetPdf(const ChessFont& font, const std::vector<SheetDiagram>& diagrams,
                    const SheetLayout& layout, const DiagramInk& ink, std::string& bytes) {
  const QByteArray data(font.Data().data(), static_cast<qsizetype>(font.Data().size()));
  const LentFont lent(data);
  QFont chessFont(lent.Family());
  chessFont.setStyleStrategy(QFont::PreferAntialias);
  // Where the database would draw another build of the family (or none), the glyphs
  // are drawn as their outlines: the same diagram, only not as text.
  const QRawFont fromFile(data, 32);
  const QRawFont found = QRawFont::fromFont(chessFont);
  const bool embeddable = !lent.Family().isEmpty() && found.isValid() &&
                          found.fontTable("head") == fromFile.fontTable("head") &&
                          found.fontTable("cmap") == fromFile.fontTable("cmap");
  const PageChessFont pageFont = embeddable ? PageChessFont(chessFont) : PageChessFont(fromFile);

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("velmoran-convert"));
    writer.setTitle(layout.title.isEmpty() ? QStringLiteral("Chess diagrams") : layout.title);
    PaintWorksheet(writer, pageFont, diagrams, layout, ink);
  }
  if (buffer.data().isEmpty()) return Status::Fail("the PDF file could not be written");
  const QByteArray tagged = WithSubsetTags(buffer.data());
  bytes.assign(tagged.constData(), static_cast<std::size_t>(tagged.size()));
  return Status::Ok();
}
