// Positions: putting pieces, the starting position and FEN records read and written.
#include "chess/position.h"

#include <cstddef>
#include <sstream>
#include <vector>

#include "chess/move_generation.h"

namespace chess {
namespace {

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kLetters = "pnbrqk";

Kind KindOfLetter(char lower) {
  for (int kind = 0; kind < 6; ++kind)
    if (kLetters[kind] == lower) return static_cast<Kind>(kind);
  return Kind::None;
}

std::vector<std::string> Fields(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

bool ReadCount(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  int result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  value = result;
  return true;
}

Status ReadPlacement(const std::string& field, Position& position) {
  int rank = 7;
  int file = 0;
  for (char c : field) {
    if (c == '/') {
      if (file != 8) return Status::Fail("Rank " + std::to_string(rank + 1) + " has " + std::to_string(file) + " squares");
      if (rank == 0) return Status::Fail("The placement has more than 8 ranks");
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
    } else {
      const bool white = c >= 'A' && c <= 'Z';
      const Kind kind = KindOfLetter(white ? static_cast<char>(c - 'A' + 'a') : c);
      if (kind == Kind::None)
        return Status::Fail("Rank " + std::to_string(rank + 1) + ": '" + std::string(1, c) + "' is not a piece letter");
      if (file < 8) position.Put(SquareAt(file, rank), Piece{kind, white ? Colour::White : Colour::Black});
      ++file;
    }
    if (file > 8) return Status::Fail("Rank " + std::to_string(rank + 1) + " has " + std::to_string(file) + " squares");
  }
  if (file != 8) return Status::Fail("Rank " + std::to_string(rank + 1) + " has " + std::to_string(file) + " squares");
  if (rank != 0) return Status::Fail("The placement has " + std::to_string(8 - rank) + " ranks");
  return Status::Ok();
}

// Drops the castling rights whose king or rook has left its square.
void KeepPossibleCastling(Position& position) {
  auto stands = [&](SquareIndex square, Kind kind, Colour colour) { return position.At(square) == Piece{kind, colour}; };
  if (!stands(4, Kind::King, Colour::White)) position.castling &= ~(kWhiteKingside | kWhiteQueenside);
  if (!stands(60, Kind::King, Colour::Black)) position.castling &= ~(kBlackKingside | kBlackQueenside);
  if (!stands(7, Kind::Rook, Colour::White)) position.castling &= ~kWhiteKingside;
  if (!stands(0, Kind::Rook, Colour::White)) position.castling &= ~kWhiteQueenside;
  if (!stands(63, Kind::Rook, Colour::Black)) position.castling &= ~kBlackKingside;
  if (!stands(56, Kind::Rook, Colour::Black)) position.castling &= ~kBlackQueenside;
}

}  // namespace

std::string CoordinateText(Move move) {
  std::string text = SquareName(move.from) + SquareName(move.to);
  if (move.promotion != Kind::None) text += kLetters[Index(move.promotion)];
  return text;
}

SquareIndex Position::KingSquare(Colour colour) const {
  const Bitboard king = Pieces(colour, Kind::King);
  return king ? Lowest(king) : kNoSquare;
}

void Position::Put(SquareIndex square, Piece piece) {
  Clear(square);
  if (piece.empty()) return;
  board[square] = piece;
  byKind[Index(piece.kind)] |= Bit(square);
  byColour[Index(piece.colour)] |= Bit(square);
}

void Position::Clear(SquareIndex square) {
  const Piece old = board[square];
  if (old.empty()) return;
  byKind[Index(old.kind)] &= ~Bit(square);
  byColour[Index(old.colour)] &= ~Bit(square);
  board[square] = Piece{};
}

Position StartingPosition() {
  Position position;
  if (!ParseFenRecord(kStartFen, position).ok()) return Position{};
  return position;
}

Position FromPlacement(const std::array<Piece, 64>& squares, Colour sideToMove) {
  Position position;
  for (SquareIndex square = 0; square < 64; ++square) position.Put(square, squares[square]);
  position.sideToMove = sideToMove;
  return position;
}

Status ParseFenRecord(const std::string& text, Position& result) {
  const std::vector<std::string> fields = Fields(text);
  if (fields.empty()) return Status::Fail("The FEN record is empty");
  if (fields.size() > 6) return Status::Fail("A FEN record has at most 6 fields");
  Position position;
  if (Status placed = ReadPlacement(fields[0], position); !placed.ok()) return placed;

  if (fields.size() > 1) {
    if (fields[1] == "w" || fields[1] == "W") {
      position.sideToMove = Colour::White;
    } else if (fields[1] == "b" || fields[1] == "B") {
      position.sideToMove = Colour::Black;
    } else {
      return Status::Fail("The side to move '" + fields[1] + "' is neither w nor b");
    }
  }
  if (fields.size() > 2 && fields[2] != "-") {
    for (char c : fields[2]) {
      switch (c) {
        case 'K': position.castling |= kWhiteKingside; break;
        case 'Q': position.castling |= kWhiteQueenside; break;
        case 'k': position.castling |= kBlackKingside; break;
        case 'q': position.castling |= kBlackQueenside; break;
        default: return Status::Fail("Castling '" + fields[2] + "' is not made of K, Q, k and q");
      }
    }
  }
  if (fields.size() > 3 && fields[3] != "-") {
    const std::string& square = fields[3];
    if (square.size() != 2 || square[0] < 'a' || square[0] > 'h' || (square[1] != '3' && square[1] != '6'))
      return Status::Fail("En passant '" + square + "' is no square on the third or sixth rank");
    position.enPassant = SquareAt(square[0] - 'a', square[1] - '1');
  }
  if (fields.size() > 4 && !ReadCount(fields[4], position.halfmoveClock))
    return Status::Fail("Halfmove clock '" + fields[4] + "' is not a number");
  if (fields.size() > 5) {
    if (!ReadCount(fields[5], position.fullmoveNumber))
      return Status::Fail("Move number '" + fields[5] + "' is not a number");
    if (position.fullmoveNumber == 0) position.fullmoveNumber = 1;
  }

  for (Colour colour : {Colour::White, Colour::Black}) {
    const int kings = Count(position.Pieces(colour, Kind::King));
    const char* name = colour == Colour::White ? "White" : "Black";
    if (kings != 1) return Status::Fail(std::string(name) + " has " + std::to_string(kings) + " kings");
  }
  if (position.byKind[Index(Kind::Pawn)] & (kRank1 | kRank8))
    return Status::Fail("A pawn stands on the first or last rank");
  if (InCheck(position, Opponent(position.sideToMove)))
    return Status::Fail(position.sideToMove == Colour::White ? "Black is in check with White to move"
                                                             : "White is in check with Black to move");

  KeepPossibleCastling(position);
  if (position.enPassant != kNoSquare) {
    // The pawn that passed over the square must stand beyond it, the square and the
    // one it came from empty.
    const int direction = position.sideToMove == Colour::White ? -8 : 8;
    const SquareIndex pawn = position.enPassant + direction;
    const SquareIndex origin = position.enPassant - direction;
    if (position.At(pawn) != Piece{Kind::Pawn, Opponent(position.sideToMove)} || !position.At(position.enPassant).empty() ||
        !position.At(origin).empty())
      position.enPassant = kNoSquare;
  }
  result = position;
  return Status::Ok();
}

std::string PlacementOf(const Position& position) {
  std::string text;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const Piece piece = position.At(SquareAt(file, rank));
      if (piece.empty()) {
        ++empty;
        continue;
      }
      if (empty) text += static_cast<char>('0' + empty);
      empty = 0;
      text += PieceLetter(piece);
    }
    if (empty) text += static_cast<char>('0' + empty);
    if (rank) text += '/';
  }
  return text;
}

std::string FenOf(const Position& position) {
  std::string text = PlacementOf(position);
  text += position.sideToMove == Colour::White ? " w " : " b ";
  std::string castling;
  if (position.castling & kWhiteKingside) castling += 'K';
  if (position.castling & kWhiteQueenside) castling += 'Q';
  if (position.castling & kBlackKingside) castling += 'k';
  if (position.castling & kBlackQueenside) castling += 'q';
  text += castling.empty() ? "-" : castling;
  text += ' ';
  text += CanTakeEnPassant(position) ? SquareName(position.enPassant) : "-";
  text += ' ' + std::to_string(position.halfmoveClock) + ' ' + std::to_string(position.fullmoveNumber);
  return text;
}

char PieceLetter(Piece piece) {
  if (piece.empty()) return 0;
  const char lower = kLetters[Index(piece.kind)];
  return piece.colour == Colour::White ? static_cast<char>(lower - 'a' + 'A') : lower;
}

}  // namespace chess
