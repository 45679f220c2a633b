// The main window's board for every hand: the square cursor's keys, dragging a piece,
// and what screen readers are told of each change.
#include <QApplication>
#include <QGroupBox>
#include <utility>

#include "board/dragging.h"
#include "board/pointer.h"
#include "board/position_words.h"
#include "board/square_cursor.h"
#include "board/undo_redo.h"
#include "platform/qt/text_codec.h"
#include "ui/accessible_names.h"
#include "ui/chess_font_view.h"
#include "ui/main_window.h"
#include "ui/tab_order.h"

void MainWindow::ConnectBoardAccess() {
  connect(chessFontView_, &ChessFontView::boardKeyPressed, this, &MainWindow::boardKeyPressed);
  chessFontView_->SetSpokenWords(
      {[this] {
         return PositionInWords(state_.tables.glyphs, state_.board, state_.position.sideToMove);
       },
       [this] { return SquareInWords(state_.tables.glyphs, state_.board, state_.cursorSquare); }});
  NameMainWindowControls(*this);
  SetMainWindowTabOrder(*this);
}

void MainWindow::boardKeyPressed(const BoardKey& key) {
  if (!state_.startupDone) return;  // the introduction owns the view
  const Square at = state_.cursorSquare;
  {
    const HistoryStep step(state_);
    switch (key.action) {
      case BoardKey::Action::MoveCursor:
        MoveSquareCursor(state_, key.files, key.ranks);
        break;
      case BoardKey::Action::LeftClick:
        ClickCursorSquare(state_, MouseButton::Left);
        pendingAnnouncement_ = "from " + SpokenSquare(at);
        break;
      case BoardKey::Action::RightClick: {
        const bool moving = state_.selection == SelectionState::FromChosen;
        const Square from = state_.fromSquare;
        ClickCursorSquare(state_, MouseButton::Right);
        pendingAnnouncement_ = moving ? MoveInWords(from, at) : "to " + SpokenSquare(at);
        break;
      }
      case BoardKey::Action::Place:
        PlaceOnCursorSquare(state_, key.kind, key.otherColour);
        pendingAnnouncement_ = PlacementInWords(state_.tables.glyphs, state_.board, at);
        break;
      case BoardKey::Action::None:
        break;
    }
  }
  ShowState();
}

// A press on the board gives the chess-font view the focus, as a click on a control
// does, and a left press on a piece may begin to drag it.
void MainWindow::PressedOnBoard(MouseButton button, Point position) {
  if (!InBoardArea(state_.boardOrigin, position)) return;
  if (!chessFontView_->hasFocus()) chessFontView_->setFocus(Qt::MouseFocusReason);
  if (button == MouseButton::Left) ArmDrag(state_, position);
}

void MainWindow::FollowDrag(bool leftHeld, Point position) {
  if (!leftHeld || !DragMoved(state_, position, QApplication::startDragDistance())) return;
  const QPoint at = chessFontView_->mapFrom(this, QPoint(position.x, position.y));
  chessFontView_->ShowCarriedPiece(state_.drag.glyph, at);
}

void MainWindow::ReleaseOnBoard(MouseButton button, Point position) {
  const bool moveDue = button != MouseButton::Left && state_.selection == SelectionState::ToPressed;
  PointerReleased(state_, button, position);
  if (button == MouseButton::Left) {
    chessFontView_->HideCarriedPiece();
    if (DropPiece(state_, position))
      pendingAnnouncement_ = MoveInWords(state_.fromSquare, state_.toSquare);
  } else if (moveDue && state_.selection == SelectionState::Idle) {
    pendingAnnouncement_ = MoveInWords(state_.fromSquare, state_.toSquare);
  }
}

void MainWindow::ShowBoardAccess() {
  chessFontView_->SetSquareCursor(state_.cursorSquare);
  chessFontView_->RecheckSpokenPosition();
  const QString target = BytesToQString(state_.controls.pieceGroupCaption).trimmed();
  if (pieceGroup_->accessibleDescription() != target) pieceGroup_->setAccessibleDescription(target);
  if (!pendingAnnouncement_.empty())
    chessFontView_->Announce(std::exchange(pendingAnnouncement_, {}));
}
