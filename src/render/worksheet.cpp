// Writing worksheets of diagrams as PDF.
#include "render/worksheet.h"

#include <QFontDatabase>
#include <QPdfWriter>
#include <map>
#include <mutex>

#include "render/pdf_font_names.h"

// Fonts of the same data lent at once share the one loan, so that the database never
// holds the family twice nor loses it while a document is drawn in it.
class WorksheetFont::Loan {
 public:
  explicit Loan(const std::string& data) : key_(data.data()) {
    std::lock_guard lock(Mutex());
    Lending& loan = Lendings()[key_];
    if (loan.users++ == 0) {
      loan.id = QFontDatabase::addApplicationFontFromData(
          QByteArray(data.data(), static_cast<qsizetype>(data.size())));
      loan.family =
          loan.id >= 0 ? QFontDatabase::applicationFontFamilies(loan.id).value(0) : QString();
    }
    family_ = loan.family;
  }
  ~Loan() {
    std::lock_guard lock(Mutex());
    auto found = Lendings().find(key_);
    if (--found->second.users > 0) return;
    if (found->second.id >= 0) QFontDatabase::removeApplicationFont(found->second.id);
    Lendings().erase(found);
  }
  Loan(const Loan&) = delete;
  Loan& operator=(const Loan&) = delete;

  const QString& Family() const { return family_; }

 private:
  struct Lending {
    int id = -1;
    int users = 0;
    QString family;
  };
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::map<const char*, Lending>& Lendings() {  // by the font data's address
    static std::map<const char*, Lending> lendings;
    return lendings;
  }

  const char* key_;
  QString family_;
};

namespace {

QFont ChessTextFont(const QString& family) {
  QFont font(family);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace

WorksheetFont::WorksheetFont(const ChessFont& font)
    : loan_(std::make_unique<Loan>(font.Data())),
      data_(font.Data().data(), static_cast<qsizetype>(font.Data().size())),
      family_(loan_->Family()) {
  // Where the database would draw another build of the family (or none), the glyphs
  // are drawn as their outlines: the same diagram, only not as text.
  const QRawFont fromFile(data_, 32);
  const QRawFont found = QRawFont::fromFont(ChessTextFont(family_));
  embeddable_ = !family_.isEmpty() && found.isValid() &&
                found.fontTable("head") == fromFile.fontTable("head") &&
                found.fontTable("cmap") == fromFile.fontTable("cmap");
}

WorksheetFont::~WorksheetFont() = default;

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
