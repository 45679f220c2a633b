// The settings dialog's preview of the piece glyphs.
#pragma once

#include <QPlainTextEdit>

// A read-only text box that draws each character of its text in a 32 x 32 cell from
// its inner corner, as the chess-font view does, so that four rows of six glyphs fill
// the designed box in any style, whatever line height the chess font declares.
class GlyphPreview : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit GlyphPreview(QWidget* parent = nullptr);

  static constexpr int kCell = 32;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void KeepFrameThin();
};
