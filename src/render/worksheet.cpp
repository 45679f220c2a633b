// Writing worksheets of diagrams as PDF.
#include "render/worksheet.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPdfWriter>
#include <algorithm>
#include <limits>

#include "base/ordered_batch.h"
#include "platform/free_memory.h"
#include "render/pdf_font_names.h"
#include "render/pdf_join.h"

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

std::size_t DiagramsPerPart(int perPage) {
  constexpr int kDiagrams = 768;
  perPage = std::max(perPage, 1);
  return static_cast<std::size_t>(perPage) * static_cast<std::size_t>(std::max(1, kDiagrams / perPage));
}

namespace {

// One part of a document: its diagrams, and whether the key page comes after them.
struct SheetPart {
  mutable std::vector<SheetDiagram> diagrams;  // moved out as they are drawn
  int firstNumber = 1;
  bool last = false;
};

}  // namespace

Status WorksheetPdf(const WorksheetFont& font, const SheetDiagramSource& diagrams, QSize cells,
                    const SheetLayout& layout, const DiagramInk& ink, QIODevice& file,
                    std::size_t threads) {
  threads = std::max<std::size_t>(threads, 1);
  // Each part a document of its own, in memory, on the thread that draws it.
  auto draw = [&](const SheetPart& part) {
    const PageChessFont pageFont = font.ForDocument();
    SheetLayout own = layout;
    own.firstNumber = part.firstNumber;
    if (!part.last) own.answers.clear();
    // Room for a part at once, rather than a buffer doubled a few times over on each
    // thread, whose leftovers spread the threads' pools.
    QByteArray pdf;
    pdf.reserve(1 << 20);
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setCreator(QStringLiteral("velmoran-convert"));
      writer.setTitle(layout.title.isEmpty() ? QStringLiteral("Chess diagrams") : layout.title);
      PaintWorksheet(writer, pageFont, [&part](const SheetDiagramSink& take) {
        for (SheetDiagram& diagram : part.diagrams) take(diagram);
      }, cells, own, ink);
    }
    part.diagrams.clear();
    buffer.close();
    // Read for joining here, so that the thread that joins the parts in order only
    // renumbers and copies; a document of one part is written as it is.
    return PdfPart(std::move(pdf), !(part.firstNumber == 1 && part.last));
  };

  // The first part is held until it is known whether another follows: a document of
  // one part is written as the writer wrote it.
  PdfPart first;
  std::size_t parts = 0;
  PdfJoin join(file);
  QString failure;
  auto write = [&](SheetPart&, PdfPart& pdf) {
    if (!failure.isEmpty()) return;
    if (pdf.Bytes().isEmpty()) {
      failure = QStringLiteral("the PDF writer wrote nothing");
    } else if (++parts == 1) {
      first = std::move(pdf);
    } else if ((parts == 2 && !join.Add(first)) || !join.Add(pdf)) {
      failure = join.Error();
    }
    if (parts == 2) first = PdfPart();
    // Parts are drawn on several threads, each allocating from a pool of its own, and
    // freed on this one: without this, their pools keep growing with the document. Not
    // after every part, as giving memory back stops every thread for a moment.
    if (threads > 1 && parts % 8 == 0) ReturnFreeMemory();
  };
  {
    const std::size_t perPart = DiagramsPerPart(layout.grid.perPage);
    // A round of parts waits beside those being drawn, read while they are drawn, so
    // that no thread waits for the reading when a round ends.
    OrderedBatch<SheetPart, PdfPart> batch(threads, 2 * threads + 1,
                                           std::numeric_limits<std::size_t>::max(), draw, write);
    SheetPart filling;
    filling.diagrams.reserve(perPart);
    int next = 1;  // the number of the next diagram
    diagrams([&](SheetDiagram& diagram) {
      if (filling.diagrams.size() == perPart) {
        batch.Add(std::move(filling), 0);
        filling = SheetPart();
        filling.firstNumber = next;
        filling.diagrams.reserve(perPart);
      }
      filling.diagrams.push_back(std::move(diagram));
      ++next;
    });
    // A part is handed on once a diagram comes after it, so the last one, never empty
    // but in a document of none, takes the key page.
    filling.last = true;
    batch.Add(std::move(filling), 0);
    batch.Finish();
  }

  const auto failed = [&file](const QString& why) {
    return Status::Fail("the PDF file could not be written: " +
                        (why.isEmpty() ? file.errorString() : why).toStdString());
  };
  if (!failure.isEmpty()) return failed(failure);
  if (parts == 1) {
    const QByteArray tagged = WithSubsetTags(first.Bytes());
    if (file.write(tagged) != tagged.size()) return failed(QString());
    return Status::Ok();
  }
  if (!join.Finish()) return failed(join.Error());
  return Status::Ok();
}
