// The narrow column beside the chess-font view that shows whose move it is.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "board/glyphs.h"

// Stands in the gap between the chess-font view and the piece group, so that no control
// of the window moves. It shows the side-to-move marker beside the first rank of the
// side to move (an open disc for White, a solid one for Black) and, while the position
// is one no game reaches, a red exclamation mark half-way down. Its tooltip and
// accessible description say whose move it is and list the warnings: nothing stops the
// user, who may set up such positions on purpose.
class SideToMoveColumn : public QWidget {
  Q_OBJECT

 public:
  explicit SideToMoveColumn(QWidget* parent = nullptr);

  // The side to move and the warnings of the position shown now.
  void Show(PieceColour side, const std::vector<std::string>& warnings);
  // Beside the chess-font view's right edge, as high as the view; width is the gap.
  void PlaceBeside(const QRect& view, int width);

  PieceColour Side() const { return side_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PieceColour side_ = PieceColour::White;
  std::vector<std::string> warnings_;
};
