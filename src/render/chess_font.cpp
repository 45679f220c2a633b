// A chess font's glyph outlines as painter paths.
#include "render/chess_font.h"

QPainterPath PainterPathOf(const GlyphOutline& outline) {
  using Kind = OutlineElement::Kind;
  QPainterPath path;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const OutlineElement& element = outline[i];
    switch (element.kind) {
      case Kind::MoveTo:
        path.moveTo(element.x, element.y);
        break;
      case Kind::LineTo:
        path.lineTo(element.x, element.y);
        break;
      case Kind::CurveTo:
        if (i + 2 >= outline.size()) return path;
        path.cubicTo(element.x, element.y, outline[i + 1].x, outline[i + 1].y, outline[i + 2].x,
                     outline[i + 2].y);
        i += 2;
        break;
      case Kind::CurveToData:
        break;  // taken with its curve
    }
  }
  return path;
}

Status ChessFont::Load(const std::string& path, ChessFont& font) {
  ChessFont loaded;
  if (Status read = ChessFace::Load(path, loaded.face_); !read.ok()) return read;
  font = std::move(loaded);
  return Status::Ok();
}

void ChessFont::SetCellSize(int pixels) {
  if (pixels == face_.CellSize()) return;
  face_.SetCellSize(pixels);
  prepared_ = std::make_unique<Prepared>();
}

const QPainterPath& ChessFont::Outline(unsigned char byte) const {
  Prepared& prepared = *prepared_;
  std::call_once(prepared.outlined[byte], [&] {
    QPainterPath outline = PainterPathOf(face_.Outline(byte));
    // TrueType outlines are filled by the nonzero winding rule: a contour drawn twice
    // with the same turn (Chess Line's black rook) stays filled.
    outline.setFillRule(Qt::WindingFill);
    prepared.outlines[byte] = std::move(outline);
  });
  return prepared.outlines[byte];
}

const std::vector<OutlineIsland>& ChessFont::Islands(unsigned char byte) const {
  Prepared& prepared = *prepared_;
  std::call_once(prepared.split[byte], [&] { prepared.islands[byte] = OutlineIslands(Outline(byte)); });
  return prepared.islands[byte];
}
