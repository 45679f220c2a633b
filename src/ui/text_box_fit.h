// Keeping a text box's lines and columns inside its fixed size.
#pragma once

#include <QObject>

class QPlainTextEdit;

// Makes a text box of fixed size hold the given number of lines and columns of its
// font without scrolling, in every style: the room around the text shrinks first, then
// the frame; the font and the box's size stay as they are. Refitted whenever the font,
// the style or the size changes.
class TextBoxFit : public QObject {
  Q_OBJECT

 public:
  TextBoxFit(QPlainTextEdit* box, int columns, int lines);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QPlainTextEdit* box_;
  int columns_;
  int lines_;
};
