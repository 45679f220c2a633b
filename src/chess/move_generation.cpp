// Legal move generation with check and pin masks, and playing a move.
#include "chess/move_generation.h"

namespace chess {
namespace {

constexpr Kind kPromotions[4] = {Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight};

// The castling rights a move from or to each square keeps: a king's or a rook's home
// square loses the rights that need that piece there.
constexpr std::array<std::uint8_t, 64> kRightsKept = [] {
  std::array<std::uint8_t, 64> kept{};
  for (auto& rights : kept) rights = 0x0F;
  kept[4] = static_cast<std::uint8_t>(0x0F & ~(kWhiteKingside | kWhiteQueenside));
  kept[0] = static_cast<std::uint8_t>(0x0F & ~kWhiteQueenside);
  kept[7] = static_cast<std::uint8_t>(0x0F & ~kWhiteKingside);
  kept[60] = static_cast<std::uint8_t>(0x0F & ~(kBlackKingside | kBlackQueenside));
  kept[56] = static_cast<std::uint8_t>(0x0F & ~kBlackQueenside);
  kept[63] = static_cast<std::uint8_t>(0x0F & ~kBlackKingside);
  return kept;
}();

Move MakeMove(SquareIndex from, SquareIndex to, MoveType type = MoveType::Normal, Kind promotion = Kind::None) {
  return Move{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), type, promotion};
}

void AddPawnMove(MoveList& moves, SquareIndex from, SquareIndex to) {
  if (to >= 56 || to < 8) {
    for (Kind kind : kPromotions) moves.Add(MakeMove(from, to, MoveType::Promotion, kind));
  } else {
    moves.Add(MakeMove(from, to));
  }
}

// The diagonal and the straight sliders of a colour, queens in both.
Bitboard DiagonalSliders(const Position& position, Colour colour) {
  return position.Pieces(colour) & (position.byKind[Index(Kind::Bishop)] | position.byKind[Index(Kind::Queen)]);
}
Bitboard StraightSliders(const Position& position, Colour colour) {
  return position.Pieces(colour) & (position.byKind[Index(Kind::Rook)] | position.byKind[Index(Kind::Queen)]);
}

void AddCastling(const Position& position, MoveList& moves, SquareIndex king, Colour us) {
  const Colour them = Opponent(us);
  const Bitboard occupied = position.Occupied();
  const bool white = us == Colour::White;
  const std::uint8_t kingside = white ? kWhiteKingside : kBlackKingside;
  const std::uint8_t queenside = white ? kWhiteQueenside : kBlackQueenside;
  // The rights hold only while king and rook stand at home.
  if ((position.castling & kingside) && !(occupied & (Bit(king + 1) | Bit(king + 2))) &&
      !AttackersOf(position, king + 1, them, occupied) && !AttackersOf(position, king + 2, them, occupied))
    moves.Add(MakeMove(king, king + 2, MoveType::Castle));
  if ((position.castling & queenside) && !(occupied & (Bit(king - 1) | Bit(king - 2) | Bit(king - 3))) &&
      !AttackersOf(position, king - 1, them, occupied) && !AttackersOf(position, king - 2, them, occupied))
    moves.Add(MakeMove(king, king - 2, MoveType::Castle));
}

}  // namespace

Bitboard AttackersOf(const Position& position, SquareIndex square, Colour by, Bitboard occupied) {
  const Bitboard theirs = position.Pieces(by);
  return (PawnAttacks(Opponent(by), square) & position.byKind[Index(Kind::Pawn)] & theirs) |
         (KnightAttacks(square) & position.byKind[Index(Kind::Knight)] & theirs) |
         (KingAttacks(square) & position.byKind[Index(Kind::King)] & theirs) |
         (BishopAttacks(square, occupied) & DiagonalSliders(position, by)) |
         (RookAttacks(square, occupied) & StraightSliders(position, by));
}

bool IsSquareAttacked(const Position& position, SquareIndex square, Colour by) {
  return AttackersOf(position, square, by, position.Occupied()) != 0;
}

bool InCheck(const Position& position, Colour side) {
  const SquareIndex king = position.KingSquare(side);
  return king != kNoSquare && IsSquareAttacked(position, king, Opponent(side));
}

void GenerateLegalMoves(const Position& position, MoveList& moves) {
  moves.size = 0;
  const Colour us = position.sideToMove;
  const Colour them = Opponent(us);
  const Bitboard ours = position.Pieces(us);
  const Bitboard theirs = position.Pieces(them);
  const Bitboard occupied = ours | theirs;
  const SquareIndex king = position.KingSquare(us);

  Bitboard checkMask = ~Bitboard{0};
  Bitboard pinned = 0;
  if (king != kNoSquare) {
    const Bitboard checkers = AttackersOf(position, king, them, occupied);
    // The king may not step along the line of a slider that checks it, so it is taken
    // off the board while its targets are tested.
    const Bitboard withoutKing = occupied ^ Bit(king);
    for (Bitboard targets = KingAttacks(king) & ~ours; targets;) {
      const SquareIndex to = PopLowest(targets);
      if (!AttackersOf(position, to, them, withoutKing)) moves.Add(MakeMove(king, to));
    }
    if (Count(checkers) > 1) return;
    if (checkers) {
      checkMask = checkers | Between(king, Lowest(checkers));
    } else if (position.castling) {
      AddCastling(position, moves, king, us);
    }
    Bitboard snipers = (RookAttacks(king, 0) & StraightSliders(position, them)) |
                       (BishopAttacks(king, 0) & DiagonalSliders(position, them));
    while (snipers) {
      const Bitboard between = Between(king, PopLowest(snipers)) & occupied;
      if (Count(between) == 1 && (between & ours)) pinned |= between;
    }
  }
  // A pinned piece moves only along the line through its king.
  auto allowed = [&](SquareIndex from) {
    return Has(pinned, from) ? checkMask & LineThrough(king, from) : checkMask;
  };

  const Bitboard pawns = position.Pieces(us, Kind::Pawn) & ~(kRank1 | kRank8);
  const int forward = us == Colour::White ? 8 : -8;
  const Bitboard doubleRank = us == Colour::White ? kRank1 << 8 : kRank1 << 48;
  for (Bitboard from_set = pawns; from_set;) {
    const SquareIndex from = PopLowest(from_set);
    const Bitboard mask = allowed(from);
    for (Bitboard targets = PawnAttacks(us, from) & theirs & mask; targets;) AddPawnMove(moves, from, PopLowest(targets));
    const SquareIndex one = from + forward;
    if (!Has(occupied, one)) {
      if (Has(mask, one)) AddPawnMove(moves, from, one);
      const SquareIndex two = one + forward;
      if (Has(doubleRank, from) && !Has(occupied, two) && Has(mask, two))
        moves.Add(MakeMove(from, two, MoveType::DoublePush));
    }
  }
  if (position.enPassant != kNoSquare) {
    const SquareIndex target = position.enPassant;
    const SquareIndex victim = target - forward;
    for (Bitboard takers = PawnAttacks(them, target) & pawns; takers;) {
      const SquareIndex from = PopLowest(takers);
      // Two pieces leave the line at once here, so the king's safety is tested afresh.
      const Bitboard after = (occupied ^ Bit(from) ^ Bit(victim)) | Bit(target);
      if (king == kNoSquare || !(AttackersOf(position, king, them, after) & ~Bit(victim)))
        moves.Add(MakeMove(from, target, MoveType::EnPassant));
    }
  }

  const Bitboard notOurs = ~ours;
  for (Bitboard from_set = position.Pieces(us, Kind::Knight) & ~pinned; from_set;) {
    const SquareIndex from = PopLowest(from_set);
    for (Bitboard targets = KnightAttacks(from) & notOurs & checkMask; targets;) moves.Add(MakeMove(from, PopLowest(targets)));
  }
  for (Bitboard from_set = DiagonalSliders(position, us); from_set;) {
    const SquareIndex from = PopLowest(from_set);
    for (Bitboard targets = BishopAttacks(from, occupied) & notOurs & allowed(from); targets;)
      moves.Add(MakeMove(from, PopLowest(targets)));
  }
  for (Bitboard from_set = StraightSliders(position, us); from_set;) {
    const SquareIndex from = PopLowest(from_set);
    for (Bitboard targets = RookAttacks(from, occupied) & notOurs & allowed(from); targets;)
      moves.Add(MakeMove(from, PopLowest(targets)));
  }
}

bool CanTakeEnPassant(const Position& position) {
  if (position.enPassant == kNoSquare) return false;
  MoveList moves;
  GenerateLegalMoves(position, moves);
  for (const Move& move : moves)
    if (move.type == MoveType::EnPassant) return true;
  return false;
}

void PlayMove(Position& position, Move move) {
  const Colour us = position.sideToMove;
  const Piece piece = position.At(move.from);
  const bool capture = !position.At(move.to).empty() || move.type == MoveType::EnPassant;
  position.halfmoveClock = (piece.kind == Kind::Pawn || capture) ? 0 : position.halfmoveClock + 1;
  position.enPassant = kNoSquare;

  if (move.type == MoveType::EnPassant) {
    position.Clear(us == Colour::White ? move.to - 8 : move.to + 8);
  } else if (move.type == MoveType::Castle) {
    const bool kingside = move.to > move.from;
    const SquareIndex rookFrom = kingside ? move.from + 3 : move.from - 4;
    const SquareIndex rookTo = kingside ? move.from + 1 : move.from - 1;
    position.Clear(rookFrom);
    position.Put(rookTo, Piece{Kind::Rook, us});
  }
  position.Clear(move.from);
  position.Put(move.to, move.type == MoveType::Promotion ? Piece{move.promotion, us} : piece);
  if (move.type == MoveType::DoublePush) position.enPassant = (move.from + move.to) / 2;

  position.castling = static_cast<std::uint8_t>(position.castling & kRightsKept[move.from] & kRightsKept[move.to]);
  if (us == Colour::Black) ++position.fullmoveNumber;
  position.sideToMove = Opponent(us);
}

std::uint64_t Perft(const Position& position, int depth) {
  if (depth <= 0) return 1;
  MoveList moves;
  GenerateLegalMoves(position, moves);
  if (depth == 1) return static_cast<std::uint64_t>(moves.size);
  std::uint64_t nodes = 0;
  for (const Move& move : moves) {
    Position next = position;
    PlayMove(next, move);
    nodes += Perft(next, depth - 1);
  }
  return nodes;
}

}  // namespace chess
