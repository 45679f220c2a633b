// Filling one glyph's coverage: without the toolkit (RasterizeOutline) beside the toolkit's
// painter filling the same outline on a picture of a 10 x 10 cell diagram, as the glyph
// cells do. With VELMORAN_BENCH_FONTS naming a folder of the chess fonts; each glyph of
// Chess Merida's starting position at 32-pixel cells, in turn. Run: build with
// -DVELMORAN_BENCH=ON, then build/bench/velmoran_coverage_bench.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/chess_font.h"
#include "render/coverage_raster.h"

namespace {

constexpr int kCell = 32;

struct Glyphs {
  ChessFont font;
  bool loaded = false;
  std::vector<QPainterPath> paths;
  std::vector<GlyphOutline> outlines;

  Glyphs() {
    const char* fonts = std::getenv("VELMORAN_BENCH_FONTS");
    if (fonts == nullptr) return;
    loaded = ChessFont::Load(std::string(fonts) + "/MERIFONT.TTF", font).ok();
    if (!loaded) return;
    font.SetCellSize(kCell);
    for (const unsigned char byte : std::string("rnbqkpRNBQKPtmvwlo+")) {
      const QPainterPath& path = font.Outline(byte);
      if (path.isEmpty()) continue;
      const QPainterPath placed = path.translated(3 * kCell, 4 * kCell + font.Ascent());
      paths.push_back(placed);
      GlyphOutline outline;
      for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const auto kind = e.type == QPainterPath::MoveToElement   ? OutlineElement::Kind::MoveTo
                          : e.type == QPainterPath::LineToElement ? OutlineElement::Kind::LineTo
                          : e.type == QPainterPath::CurveToElement
                              ? OutlineElement::Kind::CurveTo
                              : OutlineElement::Kind::CurveToData;
        outline.push_back({kind, e.x, e.y});
      }
      outlines.push_back(std::move(outline));
    }
  }
};

const Glyphs& BenchGlyphs() {
  static const Glyphs glyphs;
  return glyphs;
}

void BM_CoverageWithoutToolkit(benchmark::State& state) {
  const Glyphs& glyphs = BenchGlyphs();
  if (!glyphs.loaded)
    return state.SkipWithError("VELMORAN_BENCH_FONTS names no folder with MERIFONT.TTF");
  std::size_t i = 0;
  for (auto _ : state) {
    const GlyphOutline& outline = glyphs.outlines[i++ % glyphs.outlines.size()];
    benchmark::DoNotOptimize(RasterizeOutline(outline, 3 * kCell, 4 * kCell + glyphs.font.Ascent(),
                                              10 * kCell, 10 * kCell));
  }
}
BENCHMARK(BM_CoverageWithoutToolkit);

void BM_CoverageWithToolkit(benchmark::State& state) {
  const Glyphs& glyphs = BenchGlyphs();
  if (!glyphs.loaded)
    return state.SkipWithError("VELMORAN_BENCH_FONTS names no folder with MERIFONT.TTF");
  QImage picture(10 * kCell, 10 * kCell, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  std::size_t i = 0;
  for (auto _ : state) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::black));
    painter.drawPath(glyphs.paths[i++ % glyphs.paths.size()]);
    painter.end();
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_CoverageWithToolkit);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
