// Painting the board text in the chess font, one cell per character.
#include "ui/chess_font_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRawFont>
#include <utility>

#include "base/cp1252.h"
#include "base/mac_roman.h"
#include "platform/qt/text_codec.h"
#include "ui/chess_font_view_accessible.h"

ChessFontView::ChessFontView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallChessFontViewAccessibility();
}

std::string ChessFontView::Line(int index) const {
  return index >= 0 && index < LineCount() ? lines_[static_cast<std::size_t>(index)] : std::string();
}

void ChessFontView::SetLine(int index, const std::string& text) {
  if (index < 0 || index >= LineCount()) return;
  lines_[static_cast<std::size_t>(index)] = text;
  NotifyChanged();
  RecheckSpokenPosition();
  update();
}

void ChessFontView::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  NotifyChanged();
  RecheckSpokenPosition();
  update();
}

void ChessFontView::AddLine(const std::string& text) {
  lines_.push_back(text);
  NotifyChanged();
  RecheckSpokenPosition();
  update();
}

QImage ChessFontView::PictureOf(const std::vector<std::string>& lines) const {
  ChessFontView stand_in;
  stand_in.setPalette(palette());
  stand_in.resize(size());
  stand_in.lines_ = lines;
  stand_in.face_ = face_;
  stand_in.pixels_ = pixels_;
  stand_in.bold_ = bold_;
  stand_in.text_ = text_;
  stand_in.background_ = background_;
  stand_in.centred_ = centred_;
  stand_in.cellGrid_ = cellGrid_;
  return stand_in.grab().toImage();
}

void ChessFontView::SetFontFace(const QString& face) {
  face_ = face;
  update();
}
// Points on the 96-dpi scale the layout was designed for: 24 points are 32 pixels.
void ChessFontView::SetFontPoints(double points) {
  pixels_ = points * 96.0 / 72.0;
  update();
}
void ChessFontView::SetFontPixels(int pixels) {
  pixels_ = pixels;
  update();
}
void ChessFontView::SetBold(bool bold) {
  bold_ = bold;
  update();
}
void ChessFontView::SetTextColour(const QColor& colour) {
  text_ = colour;
  update();
}
void ChessFontView::SetBackground(const QColor& colour) {
  background_ = colour;
  update();
}
void ChessFontView::SetCentred(bool centred) {
  centred_ = centred;
  update();
}
void ChessFontView::SetCellGrid(bool on) {
  cellGrid_ = on;
  update();
}

QFont ChessFontView::PaintFont() const {
  QFont font(face_);
  font.setPixelSize(qMax(1, qRound(pixels_)));
  font.setBold(bold_);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// Every character in its own cell, drawn as one glyph run per line from the font
// itself; a character the font lacks is drawn on its own, from a font that has it.
void ChessFontView::PaintCells(QPainter& painter) const {
  const QRawFont raw = QRawFont::fromFont(painter.font());
  const BoardGlyphs& board = GlyphsOf(raw);
  const bool macRoman = board.Layout() == FontLayout::MacRoman;
  for (std::size_t row = 0; row < lines_.size(); ++row) {
    const std::string& line = lines_[row];
    const qreal top = kInset + static_cast<qreal>(row) * kCell;
    DrawBoardLine(painter, raw, board, line, QPointF(kInset, top), kCell);
    for (std::size_t column = 0; column < line.size(); ++column) {
      const auto byte = static_cast<unsigned char>(line[column]);
      if (board.Glyph(byte) != 0) continue;
      const char32_t character = macRoman ? MacRomanToUnicode(byte) : Cp1252ToUnicode(byte);
      const QRectF cell(kInset + static_cast<qreal>(column) * kCell, top, kCell, kCell);
      painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       QString(QChar(static_cast<char16_t>(character))));
    }
  }
}

// The glyphs of a font are looked up once; they do not change with its size.
const BoardGlyphs& ChessFontView::GlyphsOf(const QRawFont& raw) const {
  const QString key = raw.isValid() ? raw.familyName() + '\n' + raw.styleName() : QString();
  if (key != glyphsKey_) {
    glyphs_ = BoardGlyphsOf(raw);
    glyphsKey_ = key;
  }
  return glyphs_;
}

void ChessFontView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  // A sunken edge as a text box has.
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, 0, width() - 1, 0);
  painter.drawLine(0, 0, 0, height() - 1);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  painter.drawLine(width() - 1, 0, width() - 1, height() - 1);

  const QRect inner = rect().adjusted(kInset, kInset, -kInset, -kInset);
  painter.setClipRect(inner);
  painter.setFont(PaintFont());
  painter.setPen(text_);
  const QFontMetricsF metrics(painter.font());

  if (cellGrid_) {
    PaintCells(painter);
    PaintCursorAndCarriedPiece(painter);
    return;
  }
  qreal y = kInset;
  for (const std::string& bytes : lines_) {
    const QRectF box(inner.left(), y, inner.width(), metrics.height());
    painter.drawText(box, (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, BytesToQString(bytes));
    y += metrics.lineSpacing();
  }
}

QRect ChessFontView::CellOf(Square square) {
  return {kInset + square.file * kCell, kInset + (9 - square.rank) * kCell, kCell, kCell};
}

void ChessFontView::SetSquareCursor(Square square) {
  if (square == cursor_) return;
  cursor_ = square;
  announcement_.clear();
  update();
  CursorSquareChanged(*this);
}

void ChessFontView::ShowCarriedPiece(char glyph, QPoint centre) {
  carrying_ = true;
  carried_ = glyph;
  carriedAt_ = centre;
  update();
}

void ChessFontView::HideCarriedPiece() {
  if (!carrying_) return;
  carrying_ = false;
  update();
}

void ChessFontView::Announce(const std::string& words) {
  announcement_ = words;
  CursorSquareChanged(*this);
}

// Until the board is drawn in cells (the introduction), the words are the lines shown.
QString ChessFontView::SpokenPosition() const {
  if (!cellGrid_) {
    QStringList shown;
    for (const std::string& line : lines_) shown << BytesToQString(line).trimmed();
    return shown.join('\n').trimmed();
  }
  return spoken_.position ? QString::fromStdString(spoken_.position()) : QString();
}

QString ChessFontView::SpokenCursor() const {
  if (!announcement_.empty()) return QString::fromStdString(announcement_);
  return spoken_.cursorSquare ? QString::fromStdString(spoken_.cursorSquare()) : QString();
}

void ChessFontView::RecheckSpokenPosition() {
  if (!ScreenReaderListening()) return;
  const QString words = SpokenPosition();
  if (words == lastSpokenPosition_) return;
  const QString before = std::exchange(lastSpokenPosition_, words);
  PositionWordsChanged(*this, before, words);
}

// The board's keys come here before the window's shortcuts see them.
bool ChessFontView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride &&
      BoardKeyOf(*static_cast<QKeyEvent*>(event)).action != BoardKey::Action::None) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void ChessFontView::keyPressEvent(QKeyEvent* event) {
  const BoardKey key = BoardKeyOf(*event);
  if (key.action == BoardKey::Action::None) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  emit boardKeyPressed(key);
}

// The menu key is the board's right click (keyPressEvent); the context request the
// platform sends after it ends here, so that no menu opens over the move as well.
void ChessFontView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Keyboard) {
    event->accept();
    return;
  }
  QWidget::contextMenuEvent(event);
}

void ChessFontView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  CursorSquareFocused(*this);
}

void ChessFontView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// A frame of two rings, dark outside and light inside, shows on every pair of board
// colours; the carried piece is drawn over everything, as the pointer holds it.
void ChessFontView::PaintCursorAndCarriedPiece(QPainter& painter) const {
  if (hasFocus()) {
    const QRect cell = CellOf(cursor_);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    painter.drawRect(QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1));
    painter.drawRect(QRectF(cell).adjusted(3.5, 3.5, -3.5, -3.5));
    painter.restore();
  }
  if (carrying_) {
    const QRawFont raw = QRawFont::fromFont(painter.font());
    DrawBoardLine(painter, raw, GlyphsOf(raw), std::string(1, carried_),
                  QPointF(carriedAt_.x() - kCell / 2, carriedAt_.y() - kCell / 2), kCell);
  }
}
