// Reading the chess-font view's keys.
#include "ui/board_keys.h"

#include <QKeyEvent>

namespace {

BoardKey Moving(int files, int ranks) {
  BoardKey key;
  key.action = BoardKey::Action::MoveCursor;
  key.files = files;
  key.ranks = ranks;
  return key;
}

BoardKey Action(BoardKey::Action action) {
  BoardKey key;
  key.action = action;
  return key;
}

BoardKey Placing(PieceKind kind, bool otherColour) {
  BoardKey key;
  key.action = BoardKey::Action::Place;
  key.kind = kind;
  key.otherColour = otherColour;
  return key;
}

}  // namespace

BoardKey BoardKeyOf(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const bool shift = event.modifiers() & Qt::ShiftModifier;
  switch (event.key()) {
    case Qt::Key_Left:
      return Moving(-1, 0);
    case Qt::Key_Right:
      return Moving(1, 0);
    case Qt::Key_Up:
      return Moving(0, 1);
    case Qt::Key_Down:
      return Moving(0, -1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Action(shift ? BoardKey::Action::RightClick : BoardKey::Action::LeftClick);
    case Qt::Key_Space:
      return Action(BoardKey::Action::LeftClick);
    case Qt::Key_Menu:
      return Action(BoardKey::Action::RightClick);
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      return Placing(PieceKind::Blank, false);
    default:
      break;
  }
  const QString text = event.text();
  if (text.size() != 1) return {};
  switch (text.front().toLower().unicode()) {
    case 'k':
      return Placing(PieceKind::King, shift);
    case 'q':
      return Placing(PieceKind::Queen, shift);
    case 'r':
      return Placing(PieceKind::Rook, shift);
    case 'b':
      return Placing(PieceKind::Bishop, shift);
    case 'n':
      return Placing(PieceKind::Knight, shift);
    case 'p':
      return Placing(PieceKind::Pawn, shift);
    default:
      return {};
  }
}
