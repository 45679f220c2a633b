// A chess font read from its file for drawing without the toolkit: its layout, family and
// the outlines of the board's glyphs.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "base/status.h"
#include "render/board_glyph_lookup.h"
#include "render/freetype_font.h"
#include "render/glyph_outline.h"

// The outlines are those of the font's own glyphs for the board bytes, so the same bytes
// give the same diagram in either layout; they are made when first asked for at the cell
// size, so that a run prepares only the glyphs its diagrams draw.
class ChessFace {
 public:
  // Reads the file; fails with the system's text, or when the file holds no font, or
  // one that would draw a square or a piece as nothing.
  static Status Load(const std::string& path, ChessFace& face);

  std::string Family() const { return family_; }
  FontLayout Layout() const { return glyphs_.Layout(); }
  const std::string& Data() const { return font_->Data(); }
  const std::string& Path() const { return path_; }

  // Draws at cells of this many pixels from now on.
  void SetCellSize(int pixels);
  int CellSize() const { return cell_; }
  // From the top of a cell to the baseline, as a text line's ascent puts it.
  double Ascent() const { return ascent_; }

  // The outline of the glyph a board byte stands for, with its origin on the baseline
  // at the cell's left edge; empty when the font has no glyph for it or draws nothing.
  // Several threads may ask at once.
  const GlyphOutline& Outline(unsigned char byte) const;

 private:
  std::unique_ptr<FreeTypeFont> font_ = std::make_unique<FreeTypeFont>();
  BoardGlyphs glyphs_;
  std::string family_;
  std::string path_;
  int cell_ = 32;
  double ascent_ = 0;
  struct Prepared {
    std::array<std::once_flag, 256> outlined;
    std::array<GlyphOutline, 256> outlines;
  };
  std::unique_ptr<Prepared> prepared_ = std::make_unique<Prepared>();
};
