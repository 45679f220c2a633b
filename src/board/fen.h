// FEN: placements and whole records, read from text and from the board's squares.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/annotations.h"
#include "board/board_text.h"
#include "board/glyphs.h"
#include "board/square.h"
#include "base/status.h"
#include "settings/settings.h"

// Forsyth-Edwards notation for the board: the piece placement of a position read from
// the 64 squares, a board text built from a placement, and whole records read into and
// written from the position record (board/position.h), which keeps the fields besides
// the placement that the board text has no place for.

// What stands on a square: a piece of a colour, or nothing (Blank, NoColour).
struct PlacedPiece {
  PieceKind kind = PieceKind::Blank;
  PieceColour colour = PieceColour::NoColour;

  bool operator==(const PlacedPiece&) const = default;
};

// The 64 squares, each with its piece or nothing; square shades are left to the board.
struct Position {
  std::array<PlacedPiece, 64> squares{};  // A1, B1, ... H1, A2, ... H8

  PlacedPiece At(Square square) const { return squares[Index(square)]; }
  void Put(Square square, PlacedPiece piece) { squares[Index(square)] = piece; }

  bool operator==(const Position&) const = default;

 private:
  static std::size_t Index(Square square) {
    return static_cast<std::size_t>((square.rank - 1) * 8 + (square.file - 1));
  }
};

// The placement of the starting position.
inline constexpr const char* kStartingPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// The FEN letter of a piece ("K" white king, "n" black knight); 0 for nothing.
char FenLetter(PlacedPiece piece);

// The placement field of a position: ranks 8 down to 1 separated by "/", runs of
// empty squares as digits.
std::string FormatPlacement(const Position& position);


// Reads a position from the grid of the board: every square's glyph by kind and colour,
// whatever its shade, an empty square of either shade as empty. A square that holds no
// square glyph fails with "E4 holds a character that is no piece glyph" (the first such
// square, rank 8 first, files A..H), the position unchanged.
Status PositionFromGrid(const GlyphTable& glyphs, const SquareGrid& grid, Position& position);
Status PlacementFromGrid(const GlyphTable& glyphs, const SquareGrid& grid, std::string& placement);

// The same from board text lines (line 1 is rank 8, characters 2..9 are files A..H), as
// a board file or the plain-text view holds them; a missing or short line holds no glyph.
Status PositionFromBoardLines(const GlyphTable& glyphs, const std::vector<std::string>& lines,
                              Position& position);
Status PlacementFromBoardLines(const GlyphTable& glyphs, const std::vector<std::string>& lines,
                               std::string& placement);

// Reads a position from FEN text. Accepted as they lose nothing: blanks around the text,
// the placement field alone, a whole record (its other fields checked, then dropped),
// and a PGN tag [FEN "..."] around either. Anything else fails with a message that names
// what is wrong, "Rank 6: 'x' is not a piece letter" or "Rank 3 has 9 squares", the
// position unchanged.
Status ParseFen(const std::string& text, Position& position);

// What a FEN line says besides the placement: the side to move when the record names
// one, and the remark after a ";" (a puzzle's task, say), trimmed; empty when none.
struct FenNotes {
  std::optional<PieceColour> sideToMove;
  std::string comment;
};

// ParseFen that also keeps the notes. A ";" and everything after it are a remark, never
// part of the record, and so is a "{comment}" after the record when there is no ";";
// the notes are unchanged on failure.
Status ParseFen(const std::string& text, Position& position, FenNotes& notes);

// Whole records, into and out of the one position record (board/position.h).
struct ChessPosition;

// Reads every field of a FEN line. What the line leaves out is what nobody stated: White
// to move, the castling rights the placement shows (CastlingOfPlacement), no en passant
// square, a clock of 0 at move 1. Castling letters that name a rook's file are read as
// the side of the king they lie on; a move number of 0 is read as 1. The remark after a
// ";" gives the position's remark and its arrows and marks (ReadRemarkAnnotations).
// Fields are read as they stand, whether a game can reach them or not
// (board/position_warnings.h tells). Fails as ParseFen does, or with a malformed arrow or
// mark command, the position unchanged.
Status ReadFen(const std::string& text, ChessPosition& position);

// The whole record: "placement w KQkq e3 0 1", castling letters in KQkq order and "-"
// for none or no en passant square, then " ; " and the remark, with the arrows and
// marks as [%cal ...] and [%csl ...] commands, when there is one.
std::string FormatFen(const ChessPosition& position);

// "[%cal Ge2e4,Rd7d5] [%csl Gd4]": the commands of a remark for arrows and marks, in
// their letters' colours (green for any other colour); empty when there are none.
std::string FormatRemarkAnnotations(const BoardAnnotations& annotations);

// The ten-line list for FrameBoardText: each piece drawn for the shade of its square
// (A1 dark), spaces where the frame goes.
std::vector<std::string> BoardListFromPlacement(const GlyphTable& glyphs, const Position& position);

// The framed board text of a position in the given border set and notation setting,
// exactly as the window would show it after FrameBoardText.
std::vector<std::string> FramedBoardText(const GlyphTables& tables, const Settings& settings,
                                         const Position& position);
