// A group box whose frame shows in every style.
#pragma once

#include <QGroupBox>

class QStyle;

// Whether the style draws a frame round a group box: Adwaita's flat groups have none,
// so that two groups side by side read as one list.
bool StyleFramesGroups(const QStyle& style);

// A group box as the style draws it; in a style that draws no frame, a plain one in a
// colour between the text's and the window's is drawn round the items, broken for the
// caption as in the classic styles.
class FramedGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
