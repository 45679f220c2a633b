// The diagrams of a game: its main line replayed, the positions chosen, their captions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/position.h"
#include "files/pgn_reader.h"
#include "base/status.h"

// Which positions of a game become diagrams: those the annotator marked (else the final
// position), the final position, every position after a move, or the position after a
// given move of one side.
struct DiagramChoice {
  enum class Kind { Marked, End, Every, Move };
  Kind kind = Kind::Marked;
  int moveNumber = 0;      // for Move
  bool blackMove = false;  // for Move: after Black's move of that number, else White's
};

// The value of --at: "23w" (after White's 23rd move), "23b" (after Black's), "end",
// "every". Nothing for anything else.
std::optional<DiagramChoice> ParseDiagramChoice(std::string_view text);

// The annotators' diagram markers: a comment that is "#" or holds "[#]", and the
// glyphs $201 (Scid's "D"), $220 and $221 (a diagram, and a diagram from Black's side,
// as ChessPad numbers them).
bool IsDiagramGlyph(int nag);

// One diagram: the whole position after the move (side to move, castling, en passant,
// clocks), the arrows and marks of that move's comment, and as its remark the caption
// "White - Black, Event 1999, after 24.Rxd4" followed by the comment's text.
struct GameDiagram {
  ChessPosition position;
  std::string move;  // "24.Rxd4", empty for the position before the first move
};

// Replays the game's main line from its [FEN] tag or the starting position and gives
// the chosen diagrams. Fails on the first move that cannot be played, naming the game
// and the move: "game 3, 17...Nbd7: no knight can reach d7"; or when the chosen move
// is not in the game: "game 3 has no move 23 for White".
Status GameDiagrams(const PgnGame& game, const DiagramChoice& choice, std::vector<GameDiagram>& diagrams);

// "White - Black, Event 1999": the players, the event and the year as the tags give
// them, leaving out what is unknown ("?").
std::string GameTitle(const PgnGame& game);
