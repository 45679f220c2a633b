// The floor: the least a Qt Widgets program can do to show the editor's window. A
// window of the editor's client size with its two text boxes, each holding ten lines
// of ten characters, painted once; then the program reports and ends.
#include <QPlainTextEdit>
#include <QWidget>
#include <cstdio>

#include "bench_app.h"

int main(int argc, char** argv) {
  const std::int64_t mainNs = MonotonicNs();
  std::string source;
  const std::int64_t start = ProcessStartNs(&source);
  BenchApplication app(argc, argv);
  const std::int64_t appNs = MonotonicNs();

  QWidget window;
  window.setWindowTitle("Floor");
  window.setFixedSize(535, 341);
  QString board;
  for (int line = 0; line < 10; ++line) board += QString(line == 0 ? "" : "\n") + "0123456789";
  auto* plain = new QPlainTextEdit(board, &window);
  plain->setGeometry(8, 8, 86, 158);
  auto* large = new QPlainTextEdit(board, &window);
  large->setGeometry(104, 8, 325, 325);
  large->setReadOnly(true);

  const std::int64_t builtNs = MonotonicNs();
  std::int64_t shownNs = 0;
  app.Watch(&window);
  app.onPass = [&](const BenchApplication::Pass& pass) {
    std::printf("program=floor first_paint_ms=%.3f board_paint_ms=%.3f peak_rss_kb=%ld start=%s app_ms=%.3f "
                "built_ms=%.3f shown_ms=%.3f main_ms=%.3f\n",
                Milliseconds(pass.endNs - start), Milliseconds(pass.endNs - start), PeakRssKb(), source.c_str(),
                Milliseconds(appNs - start), Milliseconds(builtNs - start), Milliseconds(shownNs - start), Milliseconds(mainNs - start));
    std::fflush(stdout);
    app.onPass = nullptr;
    QCoreApplication::quit();
  };
  window.show();
  shownNs = MonotonicNs();
  return app.exec();
}
