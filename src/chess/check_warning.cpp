// Whether the side not to move stands in check, asked of the rules of chess.
#include "chess/check_warning.h"

#include "board/position_warnings.h"
#include "chess/board_position.h"
#include "chess/move_generation.h"

std::vector<std::string> PositionWarnings(ChessPosition& position) {
  std::vector<std::string> warnings = CheckPlacement(position);
  const chess::Position rules = chess::FromRecord(position);
  const PieceColour waiting = Opponent(position.sideToMove);
  const chess::Colour colour =
      waiting == PieceColour::Black ? chess::Colour::Black : chess::Colour::White;
  const chess::Bitboard kings = rules.Pieces(colour, chess::Kind::King);
  // A side with no king or several has been warned about already.
  if (chess::Count(kings) == 1 && chess::InCheck(rules, colour)) {
    warnings.push_back(std::string(ColourName(waiting)) + " is in check with " +
                       ToMoveCaption(position.sideToMove) + " (king on " +
                       chess::SquareName(chess::Lowest(kings)) + ")");
  }
  return warnings;
}
