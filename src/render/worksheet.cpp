// Writing worksheets of diagrams as PDF.
#include "render/worksheet.h"

#include <QFontDatabase>
#include <QPdfWriter>
#include <map>
#include <mutex>

#include "render/pdf_font_names.h"

namespace {

// Only fonts the font database knows are embedded in a PDF: the file's data is added as
// an application font for as long as documents in it are written. Documents written at
// once on several threads share the one loan, so that the database never holds the
// family twice nor loses it while a document is drawn in it.
class LentFont {
 public:
  explicit LentFont(const std::string& data) : key_(data.data()) {
    std::lock_guard lock(Mutex());
    Loan& loan = Loans()[key_];
    if (loan.users++ == 0) {
      loan.id = QFontDatabase::addApplicationFontFromData(
          QByteArray(data.data(), static_cast<qsizetype>(data.size())));
      loan.family =
          loan.id >= 0 ? QFontDatabase::applicationFontFamilies(loan.id).value(0) : QString();
    }
    family_ = loan.family;
  }
  ~LentFont() {
    std::lock_guard lock(Mutex());
    auto found = Loans().find(key_);
    if (--found->second.users > 0) return;
    if (found->second.id >= 0) QFontDatabase::removeApplicationFont(found->second.id);
    Loans().erase(found);
  }
  LentFont(const LentFont&) = delete;
  LentFont& operator=(const LentFont&) = delete;

  const QString& Family() const { return family_; }

 private:
  struct Loan {
    int id = -1;
    int users = 0;
    QString family;
  };
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::map<const char*, Loan>& Loans() {  // by the font data's address
    static std::map<const char*, Loan> loans;
    return loans;
  }

  const char* key_;
  QString family_;
};

}  // namespace

Status WorksheetPdf(const ChessFont& font, const SheetDiagramSource& diagrams, QSize cells,
                    const SheetLayout& layout, const DiagramInk& ink, QIODevice& file) {
  const QByteArray data(font.Data().data(), static_cast<qsizetype>(font.Data().size()));
  const LentFont lent(font.Data());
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
