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
#include "render/freetype_font.h"
#include "render/outline_islands.h"

// A chess font read from its file, for drawing the board's characters as outlines and
// for embedding in a page. The outlines are those of the font's own glyphs for the
// board bytes, so the same bytes give the same diagram in either layout. The file is
// read with FreeType (FreeTypeFont), so that pictures need no GUI application.
class ChessFont {
 public:
  // Reads the file; fails with the system's text, or when the file holds no font.
  static Status Load(const std::string& path, ChessFont& font);

  std::string Family() const { return family_; }
  FontLayout Layout() const { return glyphs_.Layout(); }
  const std::string& Data() const { return face_->Data(); }
  const std::string& Path() const { return path_; }

  // Draws at cells of this many pixels from now on.
  void SetCellSize(int pixels);
  int CellSize() const { return cell_; }
  // From the top of a cell to the baseline, as a text line's ascent puts it.
  qreal Ascent() const { return ascent_; }

  // The outline of the glyph a board byte stands for, with its origin on the baseline
  // at the cell's left edge; empty when the font has no glyph for it or draws nothing.
  // Each is made when first asked for at the cell size, so that a run prepares only the
  // glyphs its diagrams draw; several threads may ask at once.
  const QPainterPath& Outline(unsigned char byte) const;
  // That outline split into islands, worked out when first asked for and kept, since
  // it takes far longer than writing the outline out; several threads may ask at once.
  const std::vector<OutlineIsland>& Islands(unsigned char byte) const;

 private:
  std::unique_ptr<FreeTypeFont> face_ = std::make_unique<FreeTypeFont>();
  BoardGlyphs glyphs_;
  std::string family_;
  std::string path_;
  int cell_ = 32;
  qreal ascent_ = 0;
  // What is made of the glyphs at one cell size.
  struct Prepared {
    std::array<std::once_flag, 256> outlined;
    std::array<QPainterPath, 256> outlines;
    std::array<std::once_flag, 256> split;
    std::array<std::vector<OutlineIsland>, 256> islands;
  };
  std::unique_ptr<Prepared> prepared_ = std::make_unique<Prepared>();
};
