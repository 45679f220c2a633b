// Shrinking a text box's margins and frame until its text fits.
#include "ui/text_box_fit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>

namespace {

constexpr int kWidestMargin = 4;  // Qt's own document margin

}  // namespace

TextBoxFit::TextBoxFit(QPlainTextEdit* box, int columns, int lines)
    : QObject(box), box_(box), columns_(columns), lines_(lines) {
  box->installEventFilter(this);
  Apply();
}

bool TextBoxFit::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Resize:
    case QEvent::StyleChange:
    case QEvent::FontChange:
      if (watched == box_) Apply();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void TextBoxFit::Apply() {
  const QFontMetricsF metrics(box_->font());
  // The text box counts a line as shown when one pixel more than its height fits; the
  // caret needs its width beside the last column.
  const qreal textHeight = lines_ * metrics.lineSpacing() + 1;
  const qreal textWidth = columns_ * metrics.horizontalAdvance(QChar('M')) + box_->cursorWidth();
  auto fits = [&](int margin) {
    const QRect room = box_->contentsRect();
    return textHeight + 2 * margin <= room.height() && textWidth + 2 * margin <= room.width();
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (int margin = kWidestMargin; margin >= 0; --margin) {
      if (fits(margin)) {
        box_->document()->setDocumentMargin(margin);
        return;
      }
    }
    // Not even without margins: a thin frame of our own instead of the style's.
    if (box_->frameWidth() <= 1) break;
    box_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box_->setLineWidth(1);
  }
  box_->document()->setDocumentMargin(0);
}
