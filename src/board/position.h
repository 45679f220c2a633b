// A whole chess position: the placement and the state of play that FEN records beside it.
#pragma once

#include <optional>
#include <string>

#include "board/annotations.h"
#include "board/fen.h"
#include "board/glyphs.h"
#include "board/square.h"

// Which castlings the game still allows, whatever stands between king and rook now.
struct CastlingRights {
  bool whiteKingSide = false;
  bool whiteQueenSide = false;
  bool blackKingSide = false;
  bool blackQueenSide = false;

  bool Any() const { return whiteKingSide || whiteQueenSide || blackKingSide || blackQueenSide; }
  bool operator==(const CastlingRights&) const = default;
};

// Every castling.
inline constexpr CastlingRights kAllCastling{true, true, true, true};

// One position as the program reads, edits, draws and writes it. The board text holds
// the placement only; whatever reads a position from it (a board file, the editor's
// squares) gets the other fields from ChessPositionOf.
struct ChessPosition {
  Position placement;
  PieceColour sideToMove = PieceColour::White;
  CastlingRights castling;
  std::optional<Square> enPassant;  // the square a pawn has just passed, on rank 3 or 6
  int halfmoveClock = 0;            // moves since the last capture or pawn move
  int moveNumber = 1;               // the number of the full move about to be played
  // The remark after the record: its text with the arrow and mark commands taken out,
  // and those arrows and marks.
  std::string remark;
  BoardAnnotations annotations;

  bool operator==(const ChessPosition&) const = default;
};

// The rights a placement still shows: a king on its starting square and a rook on a
// corner of the same rank and colour keep that castling. Anything else (a king or rook
// moved or taken, a Chess960-like set-up) gives none on that side.
CastlingRights CastlingOfPlacement(const Position& placement);

// A placement whose other fields nobody stated: White to move, the castling rights the
// placement shows, no en passant square, move 1 with a clock of 0.
ChessPosition ChessPositionOf(const Position& placement);

// The castling field of a FEN record: "KQkq" or the letters of the rights in that
// order, "-" for none.
std::string FormatCastling(const CastlingRights& rights);

// Reads the value of a castling option or field: "KQkq" or any of its letters in any
// order, or "-". Nothing for anything else.
std::optional<CastlingRights> ParseCastling(const std::string& text);

// "White" or "Black"; "White to move", "Black to move".
const char* ColourName(PieceColour colour);
std::string ToMoveCaption(PieceColour side);

// The other side.
constexpr PieceColour Opponent(PieceColour colour) {
  return colour == PieceColour::White ? PieceColour::Black : PieceColour::White;
}
