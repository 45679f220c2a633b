// Click latency in the real window: from the right-button release that completes a
// move to the moment both views have been repainted and handed to the window system,
// over many moves.
//
//   velmoran_click_bench DIR [MOVES]   DIR laid out by velmoran_window_bench prepare
#include <QEventLoop>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_app.h"
#include "board/board_text.h"
#include "board/glyphs.h"
#include "board/pointer.h"
#include "board/square.h"
#include "ui/chess_font_view.h"
#include "ui/plain_text_view.h"
#include "window_harness.h"

namespace {

// The middle of a square in window client pixels.
QPoint CentreOf(MainWindow& window, Square square) {
  const Point origin = window.State().boardOrigin;
  return {origin.x + kBoardNear + (square.file - 1) * kSquarePixels + kSquarePixels / 2,
          origin.y + kBoardFar - (square.rank - 1) * kSquarePixels - kSquarePixels / 2};
}

// The pointer enters the square, so that the window shows the board cursor, which the
// press and release handlers require. Sent as the window system would, since a test
// mouse move only warps the pointer on a real display.
void PointAt(MainWindow& window, Square square) {
  const QPointF at(CentreOf(window, square));
  QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &move);
}

struct Move {
  Square from;
  Square to;
};

// Each pair puts the board back, so the cycle can run for ever.
const std::vector<Move> kCycle = {
    {{5, 2}, {5, 4}}, {{5, 4}, {5, 2}},  // e2-e4 and back
    {{7, 1}, {6, 3}}, {{6, 3}, {7, 1}},  // knight g1-f3 and back
    {{2, 8}, {3, 6}}, {{3, 6}, {2, 8}},  // knight b8-c6 and back
    {{4, 7}, {4, 5}}, {{4, 5}, {4, 7}},  // d7-d5 and back
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velmoran_click_bench DIR [MOVES]\n");
    return 2;
  }
  const BenchFolder folder(argv[1]);
  const int moves = argc > 2 ? std::atoi(argv[2]) : 400;
  BenchApplication app(argc, argv);
  QApplication::setApplicationName("velmoran");
  InstallProgramHooks();
  const BenchMachine machine(folder);

  std::unique_ptr<MainWindow> started;
  StartMarks marks;
  if (!StartWindow(app, machine, started, marks)) {
    std::fprintf(stderr, "the window did not show its board\n");
    return 1;
  }
  MainWindow& window = *started;
  RunEventsFor(200);

  const QWidget* board = window.chessFontView_;
  const QWidget* text = window.plainTextView_->viewport();
  std::vector<double> latency;
  std::vector<double> handler;
  std::vector<double> widgetsPainted;
  int failures = 0;
  const int warmUp = static_cast<int>(kCycle.size());

  // Where the painting time goes, by widget class, over the measured moves.
  std::map<std::string, std::pair<std::int64_t, int>> paintByClass;
  bool measuring = false;
  app.onPaint = [&](const QWidget* widget, std::int64_t ns) {
    if (!measuring) return;
    // The plain-text view paints in its viewport, a plain widget.
    auto& entry = paintByClass[widget == text ? "PlainTextView-viewport" : widget->metaObject()->className()];
    entry.first += ns;
    ++entry.second;
  };

  for (int i = 0; i < moves + warmUp; ++i) {
    const Move& move = kCycle[static_cast<std::size_t>(i) % kCycle.size()];
    const GlyphTable& glyphs = window.State().tables.glyphs;
    const PieceKind moving = LookupGlyph(glyphs, SquareAt(window.State().board, move.from)).Kind;

    PointAt(window, move.from);
    QTest::mousePress(&window, Qt::LeftButton, {}, CentreOf(window, move.from));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, CentreOf(window, move.from));
    PointAt(window, move.to);
    QTest::mousePress(&window, Qt::RightButton, {}, CentreOf(window, move.to));
    RunEventsFor(5);  // the press's own repaints go by untimed

    std::int64_t boardEnd = 0;
    std::int64_t textEnd = 0;
    std::size_t painted = 0;
    QEventLoop loop;
    app.onPass = [&](const BenchApplication::Pass& pass) {
      if (pass.Painted(board) && boardEnd == 0) boardEnd = pass.endNs;
      if (pass.Painted(text) && textEnd == 0) textEnd = pass.endNs;
      painted += pass.painted.size();
      if (boardEnd != 0 && textEnd != 0) loop.quit();
    };
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);

    measuring = i >= warmUp;
    const std::int64_t start = MonotonicNs();
    QTest::mouseRelease(&window, Qt::RightButton, {}, CentreOf(window, move.to));
    const std::int64_t handled = MonotonicNs();
    if (boardEnd == 0 || textEnd == 0) {
      timeout.start(1000);
      loop.exec();
    }
    measuring = false;
    app.onPass = nullptr;

    const bool moved = LookupGlyph(glyphs, SquareAt(window.State().board, move.to)).Kind == moving;
    if (boardEnd == 0 || textEnd == 0 || !moved) {
      ++failures;
      continue;
    }
    if (i < warmUp) continue;
    latency.push_back(Milliseconds(std::max(boardEnd, textEnd) - start));
    handler.push_back(Milliseconds(handled - start));
    widgetsPainted.push_back(static_cast<double>(painted));
  }

  std::printf("moves=%zu failures=%d latency_median_ms=%.3f latency_p90_ms=%.3f latency_max_ms=%.3f "
              "handler_median_ms=%.3f widgets_painted_median=%.0f\n",
              latency.size(), failures, Median(latency), Quantile(latency, 0.9), Quantile(latency, 1.0),
              Median(handler), Median(widgetsPainted));
  if (!latency.empty()) {
    const double count = static_cast<double>(latency.size());
    for (const auto& [name, entry] : paintByClass) {
      std::printf("paint class=%s per_move=%.1f us_per_move=%.1f\n", name.c_str(),
                  static_cast<double>(entry.second) / count, static_cast<double>(entry.first) / 1e3 / count);
    }
  }
  return failures == 0 ? 0 : 1;
}
