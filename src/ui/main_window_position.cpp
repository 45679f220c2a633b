// The main window's side to move: its marker beside the board, its menu choice and key.
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QShortcut>

#include "board/editor_position.h"
#include "board/undo_redo.h"
#include "chess/check_warning.h"
#include "ui/chess_font_view.h"
#include "ui/main_window.h"
#include "ui/plain_text_view.h"
#include "ui/side_to_move_column.h"

void MainWindow::AddSideToMoveControls() {
  sideToMoveColumn_ = new SideToMoveColumn(this);
  for (const PieceColour side : {PieceColour::White, PieceColour::Black}) {
    plainTextView_->AddMenuCommand({QString::fromStdString(ToMoveCaption(side)),
                                    [this, side] { setSideToMove(side); },
                                    [this] { return state_.startupDone; },
                                    {},
                                    [this, side] { return state_.position.sideToMove == side; }});
  }
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
          &MainWindow::toggleSideToMove);
  // Typing in the plain-text view changes the squares, and with them the warnings.
  connect(plainTextView_, &QPlainTextEdit::textChanged, this, &MainWindow::ShowSideToMove);
}

void MainWindow::setSideToMove(PieceColour side) {
  if (!state_.startupDone) return;
  {
    const HistoryStep step(state_);
    SetSideToMove(state_, side);
  }
  ShowState();
}

void MainWindow::toggleSideToMove() {
  setSideToMove(Opponent(state_.position.sideToMove));
}

void MainWindow::ShowSideToMove() {
  if (sideToMoveColumn_ == nullptr) return;
  // In the gap between the board and the piece group, wherever the layout put them.
  const QRect view = chessFontView_->geometry();
  sideToMoveColumn_->PlaceBeside(view, pieceGroup_->x() - view.right() - 1);
  ChessPosition position;
  std::vector<std::string> warnings;
  // A square that holds no piece glyph is no position yet: only the side is shown.
  if (EditorPosition(state_, position).ok()) warnings = PositionWarnings(position);
  sideToMoveColumn_->Show(state_.position.sideToMove, warnings);
  sideToMoveColumn_->setVisible(!introPlaying_);
}
