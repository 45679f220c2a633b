// The editor's real main window: its start beside the floor, and what it costs while
// it plays the introduction and while it waits. Links nothing the program does not.
//
//   velmoran_window_bench prepare DIR [--intro]  lay DIR out (the introduction off unless --intro)
//   velmoran_window_bench startup DIR [--detail] time to the first painted window, then end
//                                                (--detail: the painting time by widget class)
//   velmoran_window_bench intro DIR              processor time during the introduction (DIR made with --intro)
//   velmoran_window_bench idle DIR [SECONDS]     processor time while the shown window waits
//
// Each mode prints one line of name=value pairs (--detail adds one line per widget class).
#include <QEventLoop>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench_app.h"
#include "window_harness.h"

namespace {

int Startup(BenchApplication& app, const BenchMachine& machine, std::int64_t start, std::int64_t mainNs,
            std::int64_t appNs, const std::string& source, bool detail) {
  std::unique_ptr<MainWindow> window;
  StartMarks m;
  // Where the painting time of the start goes, by widget class.
  std::map<std::string, std::pair<std::int64_t, int>> paintByClass;
  app.onPaint = [&](const QWidget* widget, std::int64_t ns) {
    auto& entry = paintByClass[widget->metaObject()->className()];
    entry.first += ns;
    ++entry.second;
  };
  const bool ok = StartWindow(app, machine, window, m);
  app.onPaint = nullptr;
  if (!ok) {
    std::fprintf(stderr, "the window did not show its board\n");
    return 1;
  }
  auto since = [start](std::int64_t ns) { return Milliseconds(ns - start); };
  std::printf("program=velmoran first_paint_ms=%.3f board_paint_ms=%.3f peak_rss_kb=%ld start=%s app_ms=%.3f "
              "built_ms=%.3f created_ms=%.3f shown_ms=%.3f activated_ms=%.3f main_ms=%.3f\n",
              since(m.firstPaintNs), since(m.boardPaintNs), PeakRssKb(), source.c_str(), since(appNs),
              since(m.constructedNs), since(m.createdNs), since(m.shownNs), since(m.activatedNs), since(mainNs));
  if (detail) {
    for (const auto& [name, entry] : paintByClass) {
      std::printf("paint class=%s count=%d us=%.1f\n", name.c_str(), entry.second, static_cast<double>(entry.first) / 1e3);
    }
  }
  return 0;
}

void ReportShare(const char* phase, std::int64_t cpuNs, std::int64_t wallNs, int passes) {
  std::printf("phase=%s cpu_ms=%.1f wall_ms=%.1f cpu_share_percent=%.3f paint_passes=%d\n", phase,
              Milliseconds(cpuNs), Milliseconds(wallNs), 100.0 * static_cast<double>(cpuNs) / static_cast<double>(wallNs),
              passes);
}

// From the window's showing to the end of its first activation, which plays the
// introduction when the settings file has it on.
int Intro(BenchApplication& app, const BenchMachine& machine) {
  MainWindow window(machine.Environment());
  if (!window.StartUp()) return 1;
  app.Watch(&window);
  std::int64_t cpuEnd = 0;
  std::int64_t wallEnd = 0;
  app.afterEvent = [&] {
    if (wallEnd == 0 && window.ActivationDone()) {
      wallEnd = MonotonicNs();
      cpuEnd = ProcessCpuNs();
      QCoreApplication::quit();
    }
  };
  const std::int64_t cpuStart = ProcessCpuNs();
  const std::int64_t wallStart = MonotonicNs();
  window.ShowAndActivate();
  QApplication::exec();
  app.afterEvent = nullptr;
  if (wallEnd == 0) return 1;
  ReportShare("introduction", cpuEnd - cpuStart, wallEnd - wallStart, app.PassCount());
  return 0;
}

// The shown window left alone, after a second to settle.
int Idle(BenchApplication& app, const BenchMachine& machine, int seconds) {
  std::unique_ptr<MainWindow> window;
  StartMarks marks;
  if (!StartWindow(app, machine, window, marks)) return 1;
  RunEventsFor(1000);
  const int passesBefore = app.PassCount();
  const std::int64_t cpuStart = ProcessCpuNs();
  const std::int64_t wallStart = MonotonicNs();
  RunEventsFor(seconds * 1000);
  ReportShare("idle", ProcessCpuNs() - cpuStart, MonotonicNs() - wallStart, app.PassCount() - passesBefore);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: velmoran_window_bench prepare DIR [--intro] | startup DIR | intro DIR | idle DIR [SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t mainNs = MonotonicNs();
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  const BenchFolder folder(argv[2]);
  if (mode == "prepare") return PrepareFolder(folder, argc > 3 && std::string(argv[3]) == "--intro");

  std::string source;
  const std::int64_t start = ProcessStartNs(&source);
  BenchApplication app(argc, argv);
  const std::int64_t appNs = MonotonicNs();
  QApplication::setApplicationName("velmoran");
  InstallProgramHooks();
  const BenchMachine machine(folder);

  if (mode == "startup") return Startup(app, machine, start, mainNs, appNs, source, argc > 3 && std::string(argv[3]) == "--detail");
  if (mode == "intro") return Intro(app, machine);
  if (mode == "idle") return Idle(app, machine, argc > 3 ? std::atoi(argv[3]) : 10);
  return Usage();
}
