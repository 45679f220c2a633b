// Reading and writing moves in algebraic notation against the legal moves.
#include "chess/san.h"

#include <cctype>
#include <vector>

#include "chess/move_generation.h"

namespace chess {
namespace {

constexpr const char* kKindLetters = "PNBRQK";
constexpr const char* kKindNames[6] = {"pawn", "knight", "bishop", "rook", "queen", "king"};

Kind KindOfLetter(char c) {
  for (int kind = 0; kind < 6; ++kind)
    if (kKindLetters[kind] == c) return static_cast<Kind>(kind);
  return Kind::None;
}

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// The squares a piece of that kind and colour on the square could move to on an empty
// board, or capture on, with the given squares occupied.
Bitboard Reach(Kind kind, Colour colour, SquareIndex from, Bitboard occupied) {
  switch (kind) {
    case Kind::Knight: return KnightAttacks(from);
    case Kind::Bishop: return BishopAttacks(from, occupied);
    case Kind::Rook: return RookAttacks(from, occupied);
    case Kind::Queen: return BishopAttacks(from, occupied) | RookAttacks(from, occupied);
    case Kind::King: return KingAttacks(from);
    default: return PawnAttacks(colour, from);
  }
}

// The parts of a move as written, before it is matched to a legal move.
struct Written {
  bool castleKingside = false;
  bool castleQueenside = false;
  Kind kind = Kind::Pawn;
  int fromFile = -1;
  int fromRank = -1;
  SquareIndex to = kNoSquare;
  Kind promotion = Kind::None;
};

// Takes the marks off the end of a move: check, mate, judgement, "e.p." and "ep".
std::string_view WithoutMarks(std::string_view text) {
  for (bool changed = true; changed && !text.empty();) {
    changed = false;
    const char last = text.back();
    if (last == '+' || last == '#' || last == '!' || last == '?') {
      text.remove_suffix(1);
      changed = true;
    } else if (text.size() > 4 && text.substr(text.size() - 4) == "e.p.") {
      text.remove_suffix(4);
      changed = true;
    } else if (text.size() > 4 && text.substr(text.size() - 2) == "ep" && IsRank(text[text.size() - 3])) {
      text.remove_suffix(2);
      changed = true;
    }
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  }
  return text;
}

bool Parse(std::string_view text, Written& written) {
  if (text == "O-O" || text == "0-0" || text == "o-o") {
    written.castleKingside = true;
    return true;
  }
  if (text == "O-O-O" || text == "0-0-0" || text == "o-o-o") {
    written.castleQueenside = true;
    return true;
  }
  std::string_view rest = text;
  // The promotion at the end: =Q, (Q), /Q or Q alone.
  if (!rest.empty() && rest.back() == ')') {
    if (rest.size() < 3 || rest[rest.size() - 3] != '(') return false;
    written.promotion = KindOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(rest[rest.size() - 2]))));
    if (written.promotion == Kind::None) return false;
    rest.remove_suffix(3);
  } else if (!rest.empty() && !IsRank(rest.back())) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rest.back())));
    written.promotion = KindOfLetter(letter);
    if (written.promotion == Kind::None) return false;
    rest.remove_suffix(1);
    if (!rest.empty() && (rest.back() == '=' || rest.back() == '/')) rest.remove_suffix(1);
  }
  if (written.promotion == Kind::Pawn || written.promotion == Kind::King) return false;
  if (rest.size() < 2 || !IsFile(rest[rest.size() - 2]) || !IsRank(rest.back())) return false;
  written.to = SquareAt(rest[rest.size() - 2] - 'a', rest.back() - '1');
  rest.remove_suffix(2);
  if (!rest.empty() && (rest.back() == 'x' || rest.back() == ':' || rest.back() == '-')) rest.remove_suffix(1);
  if (!rest.empty() && rest.front() >= 'A' && rest.front() <= 'Z') {
    written.kind = KindOfLetter(rest.front());
    if (written.kind == Kind::None) return false;
    rest.remove_prefix(1);
  }
  if (!rest.empty() && IsFile(rest.front())) {
    written.fromFile = rest.front() - 'a';
    rest.remove_prefix(1);
  }
  if (!rest.empty() && IsRank(rest.front())) {
    written.fromRank = rest.front() - '1';
    rest.remove_prefix(1);
  }
  if (!rest.empty() && (rest.back() == 'x' || rest.back() == ':' || rest.back() == '-')) rest.remove_suffix(1);
  return rest.empty();
}

// "the b-file", "rank 8", "b8": where the move says its piece stands.
std::string FromText(const Written& written) {
  if (written.fromFile >= 0 && written.fromRank >= 0) return SquareName(SquareAt(written.fromFile, written.fromRank));
  if (written.fromFile >= 0) return std::string("the ") + static_cast<char>('a' + written.fromFile) + "-file";
  if (written.fromRank >= 0) return "rank " + std::to_string(written.fromRank + 1);
  return {};
}

bool FromMatches(const Written& written, SquareIndex from) {
  return (written.fromFile < 0 || FileOf(from) == written.fromFile) &&
         (written.fromRank < 0 || RankOf(from) == written.fromRank);
}

// "the knights on b8 and f6", "the rooks on a1, e1 and f1".
std::string PiecesOn(Kind kind, const std::vector<SquareIndex>& squares) {
  std::string text = std::string("the ") + kKindNames[Index(kind)] + "s on ";
  for (std::size_t i = 0; i < squares.size(); ++i) {
    if (i > 0) text += i + 1 == squares.size() ? " and " : ", ";
    text += SquareName(squares[i]);
  }
  return text;
}

}  // namespace

std::string SanOf(const Position& position, Move move) {
  std::string text;
  const Piece piece = position.At(move.from);
  if (move.type == MoveType::Castle) {
    text = move.to > move.from ? "O-O" : "O-O-O";
  } else {
    const bool capture = !position.At(move.to).empty() || move.type == MoveType::EnPassant;
    if (piece.kind == Kind::Pawn) {
      if (capture) text += static_cast<char>('a' + FileOf(move.from));
    } else {
      text += kKindLetters[Index(piece.kind)];
      // Disambiguation: the file when it tells the pieces apart, else the rank, else both.
      MoveList moves;
      GenerateLegalMoves(position, moves);
      bool clash = false, sameFile = false, sameRank = false;
      for (const Move& other : moves) {
        if (other.to != move.to || other.from == move.from || position.At(other.from) != piece) continue;
        clash = true;
        sameFile = sameFile || FileOf(other.from) == FileOf(move.from);
        sameRank = sameRank || RankOf(other.from) == RankOf(move.from);
      }
      if (clash && (!sameFile || sameRank)) text += static_cast<char>('a' + FileOf(move.from));
      if (clash && sameFile) text += static_cast<char>('1' + RankOf(move.from));
    }
    if (capture) text += 'x';
    text += SquareName(move.to);
    if (move.type == MoveType::Promotion) {
      text += '=';
      text += kKindLetters[Index(move.promotion)];
    }
  }
  Position after = position;
  PlayMove(after, move);
  if (InCheck(after, after.sideToMove)) {
    MoveList replies;
    GenerateLegalMoves(after, replies);
    text += replies.size == 0 ? '#' : '+';
  }
  return text;
}

std::string NumberedSan(const Position& position, Move move) {
  return std::to_string(position.fullmoveNumber) + (position.sideToMove == Colour::White ? "." : "...") +
         SanOf(position, move);
}

Status ReadSan(const Position& position, std::string_view text, Move& move) {
  const std::string_view bare = WithoutMarks(text);
  Written written;
  // Appended, not "text" + std::string: GCC 12 warns falsely of overlapping copies there
  // (-Wrestrict) in optimized builds.
  if (!Parse(bare, written)) return Status::Fail(std::string("'").append(text).append("' is not a move"));
  MoveList moves;
  GenerateLegalMoves(position, moves);

  if (written.castleKingside || written.castleQueenside) {
    for (const Move& legal : moves) {
      if (legal.type == MoveType::Castle && (legal.to > legal.from) == written.castleKingside) {
        move = legal;
        return Status::Ok();
      }
    }
    return Status::Fail(std::string(written.castleKingside ? "O-O" : "O-O-O") + " is not possible here");
  }

  const Colour us = position.sideToMove;
  const char* name = kKindNames[Index(written.kind)];
  std::vector<Move> found;
  for (const Move& legal : moves) {
    const Piece piece = position.At(legal.from);
    if (legal.to != written.to || piece.kind != written.kind || !FromMatches(written, legal.from)) continue;
    if (legal.type == MoveType::Castle) continue;
    if (legal.promotion != Kind::None && written.promotion != Kind::None && legal.promotion != written.promotion)
      continue;
    if (legal.promotion == Kind::None && written.promotion != Kind::None)
      return Status::Fail(SquareName(written.to) + " is no square a pawn becomes another piece on");
    found.push_back(legal);
  }
  // A promotion without its piece matches all four.
  if (!found.empty() && found.front().promotion != Kind::None && written.promotion == Kind::None) {
    return Status::Fail(SquareName(written.to) + " needs the piece the pawn becomes");
  }
  if (found.size() == 1) {
    move = found.front();
    return Status::Ok();
  }
  if (found.size() > 1) {
    std::vector<SquareIndex> from;
    for (const Move& candidate : found) from.push_back(candidate.from);
    return Status::Fail(std::string(bare) + " is ambiguous: " + PiecesOn(written.kind, from) +
                        (from.size() == 2 ? " can both go there" : " can all go there"));
  }

  // No legal move: a piece that could go there but for its king, or none at all.
  const Bitboard occupied = position.Occupied();
  for (Bitboard pieces = position.Pieces(us, written.kind); pieces;) {
    const SquareIndex from = PopLowest(pieces);
    if (!FromMatches(written, from)) continue;
    Bitboard reach = Reach(written.kind, us, from, occupied);
    if (written.kind == Kind::Pawn) {
      const int forward = us == Colour::White ? 8 : -8;
      if (from + forward == written.to && !Has(occupied, written.to)) reach |= Bit(written.to);
    }
    if (Has(reach, written.to) && !Has(position.Pieces(us), written.to))
      return Status::Fail(std::string(bare) + " would leave the king in check");
  }
  const std::string origin = FromText(written);
  if (!origin.empty())
    return Status::Fail(std::string("no ") + name + " on " + origin + " can reach " + SquareName(written.to));
  return Status::Fail(std::string("no ") + name + " can reach " + SquareName(written.to));
}

}  // namespace chess
