// A chess font read from its file, for drawing outlines and embedding in pages.
#pragma once

#include <QPainterPath>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/status.h"
#include "render/board_glyphs.h"
#include "render/chess_face.h"
#include "render/outline_islands.h"

// The painter path of an outline, element for element.
QPainterPath PainterPathOf(const GlyphOutline& outline);

// A chess font read from its file, for drawing the board's characters as outlines and
// for embedding in a page: the font as ChessFace reads it, with its outlines as painter
// paths. The file is read with FreeType, so that pictures need no GUI application.
class ChessFont {
 public:
  // Reads the file; fails with the system's text, or when the file holds no font.
  static Status Load(const std::string& path, ChessFont& font);

  const ChessFace& Face() const { return face_; }
  std::string Family() const { return face_.Family(); }
  FontLayout Layout() const { return face_.Layout(); }
  const std::string& Data() const { return face_.Data(); }
  const std::string& Path() const { return face_.Path(); }

  // Draws at cells of this many pixels from now on.
  void SetCellSize(int pixels);
  int CellSize() const { return face_.CellSize(); }
  // From the top of a cell to the baseline, as a text line's ascent puts it.
  qreal Ascent() const { return face_.Ascent(); }

  // The outline of the glyph a board byte stands for, with its origin on the baseline
  // at the cell's left edge; empty when the font has no glyph for it or draws nothing.
  // Each is made when first asked for at the cell size, so that a run prepares only the
  // glyphs its diagrams draw; several threads may ask at once.
  const QPainterPath& Outline(unsigned char byte) const;
  // That outline split into islands, worked out when first asked for and kept, since
  // it takes far longer than writing the outline out; several threads may ask at once.
  const std::vector<OutlineIsland>& Islands(unsigned char byte) const;

 private:
  ChessFace face_;
  // What is made of the glyphs at one cell size.
  struct Prepared {
    std::array<std::once_flag, 256> outlined;
    std::array<QPainterPath, 256> outlines;
    std::array<std::once_flag, 256> split;
    std::array<std::vector<OutlineIsland>, 256> islands;
  };
  std::unique_ptr<Prepared> prepared_ = std::make_unique<Prepared>();
};
