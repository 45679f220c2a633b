// The chess-font view: the board text drawn read-only in the chess font.
#pragma once

#include <QColor>
#include <QPainter>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "board/square.h"
#include "render/board_glyphs.h"
#include "ui/board_keys.h"

// The chess-font view: shows the board text read-only. It takes no pointer input, so
// presses over it reach the window, yet it paints in the board's colours. It takes the
// keyboard focus for the square cursor, whose keys it hands to the window, and tells
// screen readers the position, the cursor's square and each change. In the chess font
// every character gets its own 32 x 32 cell from (2, 2), so the glyph of a square lies
// where the pointer geometry expects it; other fonts (the introduction) are drawn as
// ordinary lines.
class ChessFontView : public QWidget, public BoardView {
  Q_OBJECT

 public:
  explicit ChessFontView(QWidget* parent = nullptr);

  int LineCount() const override { return static_cast<int>(lines_.size()); }
  std::string Line(int index) const override;
  void SetLine(int index, const std::string& text) override;
  std::vector<std::string> Lines() const override { return lines_; }
  void SetLines(const std::vector<std::string>& lines) override;
  void AddLine(const std::string& text);

  // The font as a text box would have it: face, size in points, bold.
  void SetFontFace(const QString& face);
  void SetFontPoints(double points);
  void SetFontPixels(int pixels);
  void SetBold(bool bold);
  void SetTextColour(const QColor& colour);
  void SetBackground(const QColor& colour);
  void SetCentred(bool centred);
  void SetCellGrid(bool on);

  QString FontFace() const { return face_; }
  double FontPoints() const { return pixels_ * 72.0 / 96.0; }
  bool Bold() const { return bold_; }
  QColor TextColour() const { return text_; }
  QColor Background() const { return background_; }
  bool Centred() const { return centred_; }

  // The picture the view would show with these lines in place of its own: its size,
  // font, colours and edge. The view itself is left as it is.
  QImage PictureOf(const std::vector<std::string>& lines) const;

  // The square cursor, where the board's keys act; drawn over the diagram while the
  // view has the focus, and never part of its text or of its pictures (PictureOf).
  void SetSquareCursor(Square square);
  Square SquareCursor() const { return cursor_; }
  // The cell of a square in the view's pixels (White at the bottom).
  static QRect CellOf(Square square);

  // A piece carried by the pointer: its glyph drawn centred on a point of the view.
  void ShowCarriedPiece(char glyph, QPoint centre);
  void HideCarriedPiece();
  bool CarryingPiece() const { return carrying_; }

  // What screen readers are told: the position, and the cursor's square; a change
  // announced is spoken in place of the square until the cursor moves on.
  struct SpokenWords {
    std::function<std::string()> position;
    std::function<std::string()> cursorSquare;
  };
  void SetSpokenWords(SpokenWords words) { spoken_ = std::move(words); }
  void Announce(const std::string& words);
  QString SpokenPosition() const;
  QString SpokenCursor() const;
  // Tells a listening screen reader when the position's words differ from those last
  // told: after a change of the text (done by the view itself) or of what the words say
  // beside the squares.
  void RecheckSpokenPosition();

  static constexpr int kCell = 32;
  static constexpr int kInset = 2;

 signals:
  void boardKeyPressed(const BoardKey& key);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintCursorAndCarriedPiece(QPainter& painter) const;

  QFont PaintFont() const;
  void PaintCells(QPainter& painter) const;
  const BoardGlyphs& GlyphsOf(const QRawFont& raw) const;

  std::vector<std::string> lines_;
  QString face_;
  double pixels_ = 32;
  bool bold_ = true;
  QColor text_ = Qt::black;
  QColor background_ = Qt::white;
  bool centred_ = false;
  bool cellGrid_ = false;
  Square cursor_{5, 4};
  bool carrying_ = false;
  char carried_ = ' ';
  QPoint carriedAt_;
  SpokenWords spoken_;
  std::string announcement_;
  QString lastSpokenPosition_;
  mutable QString glyphsKey_;  // the font glyphs_ was read from
  mutable BoardGlyphs glyphs_;
};
