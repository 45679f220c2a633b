// Arrows and marked squares drawn over a diagram.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/square.h"
#include "settings/settings.h"

// Arrows and marked squares belong to the picture of a position, not to the board
// text: they are drawn over the glyphs and never stored with the squares. They are
// given as options ("e2e4", "d4:#00A000") or as the commands of a FEN line's remark
// in the form other tools write them: "[%cal Ge2e4,Rd7d5]" draws arrows and
// "[%csl Gd4]" marks squares, each entry after a colour letter.

struct BoardArrow {
  Square from;
  Square to;
  Colour colour;

  bool operator==(const BoardArrow&) const = default;
};

struct MarkedSquare {
  Square square;
  Colour colour;

  bool operator==(const MarkedSquare&) const = default;
};

struct BoardAnnotations {
  std::vector<BoardArrow> arrows;
  std::vector<MarkedSquare> marks;

  bool Empty() const { return arrows.empty() && marks.empty(); }
  void Add(const BoardAnnotations& more);
  bool operator==(const BoardAnnotations&) const = default;
};

// The colours of the letters G, R, Y and B; an arrow or mark without a colour is green.
struct AnnotationColour {
  char letter;
  Colour colour;
};
inline constexpr AnnotationColour kAnnotationColours[] = {
    {'G', RgbColour(0x15, 0x8C, 0x2A)},
    {'R', RgbColour(0xD0, 0x20, 0x20)},
    {'Y', RgbColour(0xE8, 0xB0, 0x00)},
    {'B', RgbColour(0x20, 0x5C, 0xD8)},
};
inline constexpr Colour kDefaultAnnotationColour = kAnnotationColours[0].colour;

// Every drawing of arrows and marks finds a square's cell through CellOfSquare
// (board/diagram_view.h), so that they turn with a board seen from Black's side.

// "e4" (files in either case) as a square; nullopt for anything else.
std::optional<Square> ParseSquareName(std::string_view text);

// The lower-case name of a square, "e4", as arrows and marks are written.
std::string SquareName(Square square);

// The values of --arrow and --mark: "e2e4" or "e2e4:#C00000", "d4" or "d4:#00A000".
// The message names the value at fault: "'e9e4' is not a move from one square to
// another", "'#c0000' is not a colour #RRGGBB"; empty on success.
std::string ParseArrowOption(const std::string& text, BoardArrow& arrow);
std::string ParseMarkOption(const std::string& text, MarkedSquare& mark);

// Takes the bracketed commands out of a remark: the arrows and marks of [%cal ...] and
// [%csl ...] are added to annotations, every other command ([%clk ...], [%eval ...],
// [%emt ...], any other) is dropped, and the rest of the remark (the commands cut out,
// blanks trimmed) goes into rest. One bracket may hold several commands, "[%csl Gd4
// %cal Ge2e4]", and a comma after the last entry is ignored. Brackets without "%" are
// the remark's own. A malformed command fails with the command and the entry named,
// "[%cal Xe2e4]: 'X' is not a colour (G, R, Y or B)", annotations and rest unchanged.
struct RemarkAnnotations {
  BoardAnnotations annotations;
  std::string rest;
};
std::string ReadRemarkAnnotations(const std::string& remark, RemarkAnnotations& read);
