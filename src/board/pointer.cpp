// Mapping pointer positions to squares and choosing the cursor.
#include "board/pointer.h"

#include "board/edit_controls.h"

namespace {

bool OnBoardAxis(int origin, int value) {
  return origin + kBoardNear <= value && value <= origin + kBoardFar;
}

bool InRange(int coordinate) {
  return coordinate >= 1 && coordinate <= 8;
}

}  // namespace

bool InBoardArea(Point origin, Point position) {
  return OnBoardAxis(origin.x, position.x) && OnBoardAxis(origin.y, position.y);
}

void PointerMoved(ProgramState& state, Point position) {
  state.controls.cursor = InBoardArea(state.boardOrigin, position) ? kBoardCursor : kDefaultCursor;
}

Status SquareFromPoint(Point origin, Point position, Square& square) {
  // Integer division truncates toward zero, so a few pixels left of or below the
  // area still give file 1 or rank 1; only further out does the range check fire.
  const int file = (position.x - (origin.x + kBoardNear)) / kSquarePixels + 1;
  const int rank = ((origin.y + kBoardFar) - position.y) / kSquarePixels + 1;
  if (!InRange(file) || !InRange(rank)) return Status::Fail(kRangeCheckError);
  square = {file, rank};
  return Status::Ok();
}
