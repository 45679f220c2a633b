// The chess fonts' single-byte encoding: square glyphs and the two frame sets.
#pragma once

#include <array>
#include <cstdint>

// The single-byte encoding shared by the chess fonts: which character stands for
// which piece on which square shade, and which characters draw the frame.

enum class PieceKind : std::uint8_t { King = 0, Queen = 1, Rook = 2, Bishop = 3, Knight = 4, Pawn = 5, Blank = 6 };
enum class PieceColour : std::uint8_t { White = 0, Black = 1, NoColour = 2 };
enum class SquareShade : std::uint8_t { Light = 0, Dark = 1, NoShade = 2 };

struct GlyphEntry {
  char Glyph;
  PieceKind Kind;
  PieceColour Colour;
  SquareShade Shade;

  bool operator==(const GlyphEntry&) const = default;
};

inline constexpr int kGlyphCount = 26;
inline constexpr int kBorderCount = 24;

using GlyphTable = std::array<GlyphEntry, kGlyphCount>;
// One-based in use: BorderGlyph(set, 1) is element 0.
using BorderSet = std::array<char, kBorderCount>;

// Both tables, as the program holds them for its whole run.
struct GlyphTables {
  GlyphTable glyphs{};
  BorderSet borders{};
};

// Border indices with a meaning of their own (1..8 are the rank digits, 11..18 the file letters).
namespace border {
inline constexpr int kLeftPlain = 9;
inline constexpr int kBottomPlain = 10;
inline constexpr int kFileA = 11;
inline constexpr int kRight = 19;
inline constexpr int kTop = 20;
inline constexpr int kTopLeft = 21;
inline constexpr int kTopRight = 22;
inline constexpr int kBottomLeft = 23;
inline constexpr int kBottomRight = 24;
}  // namespace border

// Fills the border set of the chosen line style and the (style-independent) glyph table.
void BuildGlyphTables(GlyphTables& tables, bool doubleLines);

// The first table entry for c; a character outside the table is Blank, NoColour, NoShade.
GlyphEntry LookupGlyph(const GlyphTable& table, char c);

// The glyph of that piece (or empty square) on that shade; a space when none matches.
char FindGlyph(const GlyphTable& table, PieceKind kind, PieceColour colour, SquareShade shade);

// Border glyph by its one-based index 1..24.
char BorderGlyph(const BorderSet& set, int index);

// A byte of the encoding as a char, for codes above 127.
constexpr char Byte(int code) { return static_cast<char>(static_cast<unsigned char>(code)); }
