// Captions and titles fitted to their boxes on pages.
#include "render/caption_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kPointStep = 0.5;

QTextOption WrappingOption(Qt::LayoutDirection direction) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(direction);
  return option;
}

// The text laid out in the fitted font's own glyphs when it has them, with the font's
// choices of shaping and kerning; characters those glyphs lack still come from any font
// that has them.
void LayInFittedFont(QTextLayout& layout, const FittedText& fitted) {
  if (!fitted.glyphs.isValid()) return;
  layout.setRawFont(fitted.glyphs);
  QTextLayout::FormatRange all;
  all.start = 0;
  all.length = static_cast<int>(layout.text().size());
  all.format.setFontStyleStrategy(fitted.font.styleStrategy());
  all.format.setFontKerning(fitted.font.kerning());
  layout.setFormats({all});
}

// Where each line starts in the text, wrapped at the width.
std::vector<int> LineStarts(const QString& text, const FittedText& fitted, qreal width,
                            QPaintDevice* device) {
  QTextLayout layout(text, fitted.font, device);
  LayInFittedFont(layout, fitted);
  layout.setTextOption(WrappingOption(fitted.direction));
  std::vector<int> starts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    starts.push_back(line.textStart());
  }
  layout.endLayout();
  return starts;
}

std::vector<QString> LinesAt(const QString& text, const std::vector<int>& starts, std::size_t count) {
  std::vector<QString> lines;
  for (std::size_t i = 0; i < count && i < starts.size(); ++i) {
    const int end = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(text.size());
    // The last line kept takes the rest of the text: it is the one that gets cut.
    const int stop = i + 1 == count ? static_cast<int>(text.size()) : end;
    lines.push_back(text.mid(starts[i], stop - starts[i]).trimmed());
  }
  return lines;
}

bool HasMissingGlyph(const QString& text, const QFont& font) {
  // Shaped, so that a character no font has keeps its place as glyph 0 (unshaped text
  // leaves it out altogether).
  QFont shaped = font;
  shaped.setStyleStrategy(QFont::PreferDefault);
  QTextLayout layout(text, shaped);
  layout.setTextOption(QTextOption(Qt::AlignLeft));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setNumColumns(static_cast<int>(text.size()));
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> glyphs = run.glyphIndexes();
    if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end()) return true;
  }
  return false;
}

// The text's glyphs as outlines, laid out as on the device, from its visual left edge at
// the line's top; width gets the text's natural width.
QPainterPath TextOutlines(const QString& text, const QFont& font, QPaintDevice* device,
                          Qt::LayoutDirection direction, qreal& width) {
  QTextLayout layout(text, font, device);
  QTextOption visual(Qt::AlignLeft | Qt::AlignAbsolute);
  visual.setTextDirection(direction);
  visual.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(visual);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e9);
  layout.endLayout();
  width = line.naturalTextWidth();
  QPainterPath outlines;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> places = run.positions();
    for (qsizetype g = 0; g < glyphs.size(); ++g)
      outlines.addPath(raw.pathForGlyph(glyphs[g]).translated(places[g]));
  }
  return outlines;
}

}  // namespace

QString CaptionText(const std::string& utf8) {
  QString text = QString::fromStdString(utf8);
  for (QChar& c : text) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      c = u' ';
  }
  return text;
}

DocumentFont DocumentFontOf(const QFont& font, const QPaintDevice& device) {
  const QFont resolved(font, &device);
  return {resolved, QRawFont::fromFont(resolved)};
}

FittedText FitText(const QString& text, const DocumentFont& font, qreal minimumPoints,
                   const QRectF& box, QPaintDevice* device) {
  FittedText fitted;
  fitted.direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  const qreal largest = font.font.pointSizeF();
  std::vector<int> starts;
  for (qreal points = largest;; points = std::max(minimumPoints, points - kPointStep)) {
    fitted.font = font.font;
    fitted.glyphs = font.glyphs;
    if (points != largest) {
      // Seldom: only a text too long for its box is set smaller.
      fitted.font.setPointSizeF(points);
      if (fitted.glyphs.isValid()) fitted.glyphs = QRawFont::fromFont(fitted.font);
    }
    fitted.lineHeight = fitted.glyphs.isValid()
                            ? fitted.glyphs.ascent() + fitted.glyphs.descent() + fitted.glyphs.leading()
                            : QFontMetricsF(fitted.font, device).lineSpacing();
    starts = LineStarts(text, fitted, box.width(), device);
    if (static_cast<qreal>(starts.size()) * fitted.lineHeight <= box.height() + 0.01 ||
        points <= minimumPoints)
      break;
  }
  std::size_t room = starts.size();
  if (static_cast<qreal>(room) * fitted.lineHeight > box.height() + 0.01) {
    room = std::max<std::size_t>(1, static_cast<std::size_t>(box.height() / fitted.lineHeight));
    fitted.cut = room < starts.size();
  }
  fitted.lines = LinesAt(text, starts, room);
  return fitted;
}

void PaintFittedText(QPainter& painter, const QRectF& box, const FittedText& fitted,
                     Qt::Alignment alignment) {
  painter.save();
  // Text in the fitted font's own glyphs takes no font from the painter.
  if (!fitted.glyphs.isValid() || fitted.cut) painter.setFont(fitted.font);
  QTextOption option(alignment | Qt::AlignTop);
  option.setTextDirection(fitted.direction);
  option.setWrapMode(QTextOption::NoWrap);
  for (std::size_t i = 0; i < fitted.lines.size(); ++i) {
    const QRectF line(box.left(), box.top() + static_cast<qreal>(i) * fitted.lineHeight,
                      box.width(), fitted.lineHeight);
    const bool last = i + 1 == fitted.lines.size();
    if ((!last || !fitted.cut) && fitted.glyphs.isValid()) {
      QTextLayout layout(fitted.lines[i], fitted.font, painter.device());
      LayInFittedFont(layout, fitted);
      layout.setTextOption(option);
      layout.beginLayout();
      QTextLine laid = layout.createLine();
      laid.setLineWidth(line.width());
      layout.endLayout();
      layout.draw(&painter, line.topLeft());
      continue;
    }
    if (!last || !fitted.cut) {
      painter.drawText(line, fitted.lines[i], option);
      continue;
    }
    // The rest of the text, from where a reader starts, is shown as outlines clipped
    // where the box ends, with an ellipsis over the clipped end; the same text goes into
    // the document once more as invisible text, so that copying or searching finds the
    // whole caption (readers leave clipped text out).
    const QFontMetricsF metrics(fitted.font, painter.device());
    const qreal dots = metrics.horizontalAdvance(QStringLiteral("\u2026 "));
    const bool rightToLeft = fitted.direction == Qt::RightToLeft;
    const QRectF shown = rightToLeft ? line.adjusted(dots, 0, 0, 0) : line.adjusted(0, 0, -dots, 0);
    qreal width = 0;
    const QPainterPath outlines =
        TextOutlines(fitted.lines[i], fitted.font, painter.device(), fitted.direction, width);
    const QPointF at(rightToLeft ? line.right() - width : line.left(), line.top());
    painter.save();
    painter.setClipRect(shown);
    painter.fillPath(outlines.translated(at), painter.pen().color());
    painter.restore();
    qreal ellipsisWidth = 0;
    const QPainterPath ellipsis = TextOutlines(QStringLiteral("\u2026"), fitted.font, painter.device(),
                                               fitted.direction, ellipsisWidth);
    const qreal x = rightToLeft ? shown.left() - ellipsisWidth : shown.right();
    painter.fillPath(ellipsis.translated(x, line.top()), painter.pen().color());
    // Made small enough to fit the line, for readers drop text that runs off the page. The faintest
    // ink: a pen with no ink at all draws nothing into the document.
    painter.save();
    painter.setPen(QColor(0, 0, 0, 1));
    painter.translate(line.left(), line.top());
    if (width > line.width()) painter.scale(line.width() / width, line.width() / width);
    painter.drawText(QRectF(0, 0, std::max(width, line.width()), line.height()), fitted.lines[i], option);
    painter.restore();
  }
  painter.restore();
}

std::vector<char32_t> UndrawableCharacters(const QString& text, const QFont& font) {
  std::vector<char32_t> missing;
  if (!HasMissingGlyph(text, font)) return missing;
  for (const char32_t c : text.toUcs4()) {
    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control) continue;
    if (std::find(missing.begin(), missing.end(), c) != missing.end()) continue;
    if (HasMissingGlyph(QString::fromUcs4(&c, 1), font)) missing.push_back(c);
  }
  return missing;
}
