// Painting the glyph preview one cell per character.
#include "ui/glyph_preview.h"

#include <QEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

// The frame the designed size leaves room for: 196 = 2 + 6 * 32 + 2.
constexpr int kWidestFrame = 2;

}  // namespace

GlyphPreview::GlyphPreview(QWidget* parent) : QPlainTextEdit(parent) {
  KeepFrameThin();
}

void GlyphPreview::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::StyleChange) KeepFrameThin();
}

void GlyphPreview::KeepFrameThin() {
  if (frameWidth() <= kWidestFrame) return;
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kWidestFrame);
}

void GlyphPreview::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::Text));
  const qreal ascent = QFontMetricsF(font()).ascent();
  int row = 0;
  for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next(), ++row) {
    const QString text = block.text();
    for (int column = 0; column < text.size(); ++column) {
      painter.drawText(QPointF(column * kCell, row * kCell + ascent), QString(text.at(column)));
    }
  }
}
