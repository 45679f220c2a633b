// Painting the answers of a worksheet's diagrams on pages of their own.
#include "render/answer_page.h"

#include <QFont>
#include <QFontMetricsF>

namespace {

constexpr qreal kMargin = 36;  // points, as the diagram pages keep
constexpr qreal kHeadingPoints = 16;
constexpr qreal kLinePoints = 10;
constexpr int kColumns = 3;

}  // namespace

void PaintAnswerPages(QPainter& painter, QPagedPaintDevice& device, const QStringList& answers) {
  const qreal unit = device.logicalDpiX() / 72.0;
  const QSizeF page = device.pageLayout().fullRect(QPageLayout::Point).size();
  QFont heading(QStringLiteral("Liberation Sans"));
  heading.setPointSizeF(kHeadingPoints);
  heading.setBold(true);
  QFont text(QStringLiteral("Liberation Sans"));
  text.setPointSizeF(kLinePoints);
  const qreal lineHeight = kLinePoints * 1.5;
  const qreal top = kMargin + kHeadingPoints * 2;
  const int perColumn = std::max(1, static_cast<int>((page.height() - top - kMargin) / lineHeight));
  const qreal columnWidth = (page.width() - 2 * kMargin) / kColumns;

  int slot = 0;
  for (int i = 0; i < answers.size(); ++i) {
    if (answers[i].isEmpty()) continue;
    if (slot % (perColumn * kColumns) == 0) {
      if (slot > 0) device.newPage();
      painter.setFont(heading);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(kMargin * unit, kMargin * unit, (page.width() - 2 * kMargin) * unit, kHeadingPoints * 2 * unit),
                       Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Answers"));
      painter.setFont(text);
    }
    const int onPage = slot % (perColumn * kColumns);
    const QRectF box((kMargin + (onPage / perColumn) * columnWidth) * unit, (top + (onPage % perColumn) * lineHeight) * unit,
                     columnWidth * unit, lineHeight * unit);
    const QString line = QString::number(i + 1) + QStringLiteral(". ") + answers[i];
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(text, &device).elidedText(line, Qt::ElideRight, box.width()));
    ++slot;
  }
}
