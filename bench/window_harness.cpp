// Starting the real main window for the benchmarks and waiting for its board.
#include "window_harness.h"

#include <QEventLoop>
#include <QTimer>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/environment.h"
#include "platform/message_beep.h"
#include "platform/program_exit.h"
#include "settings/font_catalogue.h"
#include "settings/font_discovery.h"
#include "ui/chess_font_view.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStandInFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

BenchFolder::BenchFolder(const std::string& dir) : root(fs::absolute(dir).string() + "/") {}

int PrepareFolder(const BenchFolder& folder, bool intro) {
  fs::create_directories(folder.Exe());
  fs::create_directories(folder.Fonts());
  fs::create_directories(folder.root + "keys");
  std::ofstream(folder.Exe() + "VELMORAN.INI", std::ios::binary | std::ios::trunc)
      << "[Options]\r\nIntro=" << (intro ? 1 : 0) << "\r\n";

  const fs::path userFonts = UserFontDir(ProcessEnvironment());
  int real = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(userFonts, error)) {
    const std::string name = Upper(entry.path().filename().string());
    for (const CatalogueFont& font : FontCatalogue) {
      if (name == font.file && entry.is_regular_file()) {
        fs::copy_file(entry.path(), folder.Fonts() + std::string(font.file), fs::copy_options::overwrite_existing);
        ++real;
      }
    }
  }
  // Start-up leaves out files that are no fonts, so without chess fonts a text font
  // stands in under each catalogue name.
  bool standIn = false;
  if (real == 0) {
    for (const CatalogueFont& font : FontCatalogue) {
      standIn = fs::copy_file(kStandInFont, folder.Fonts() + std::string(font.file),
                              fs::copy_options::overwrite_existing, error) || standIn;
    }
  }
  std::printf("prepared=%s intro=%d fonts=%s:%d\n", folder.root.c_str(), intro ? 1 : 0,
              real > 0 ? "real" : standIn ? "stand-in" : "none", real > 0 ? real : standIn ? kCatalogueSize : 0);
  return 0;
}

BenchMachine::BenchMachine(const BenchFolder& folder) : folder_(folder) {
  entries_ = {"windir=" + folder.root + "windows", "HOME=" + folder.root, "XDG_DATA_HOME=" + folder.root + "data",
              "XDG_CONFIG_HOME=" + folder.root + "config"};
  for (const std::string& entry : entries_) block_.push_back(entry.c_str());
  block_.push_back(nullptr);
}

StartupEnvironment BenchMachine::Environment() const {
  StartupEnvironment env;
  env.exePath = folder_.Exe() + "velmoran";
  env.exeDir = folder_.Exe();
  env.environment = block_.data();
  env.version = 0x07005F03;  // a system after Windows 3.x
  env.keyStoreRoot = folder_.root + "keys";
  env.lockPath = folder_.root + "velmoran.lock";
  return env;
}

void InstallProgramHooks() {
  SetBeepSink([](std::uint32_t) { QApplication::beep(); });
  SetExitHandler([](int code) { QCoreApplication::exit(code); });
}

bool StartWindow(BenchApplication& app, const BenchMachine& machine,
                 std::unique_ptr<MainWindow>& window, StartMarks& marks) {
  window = std::make_unique<MainWindow>(machine.Environment());
  marks.constructedNs = MonotonicNs();
  if (!window->StartUp()) return false;
  marks.createdNs = MonotonicNs();

  MainWindow* w = window.get();
  bool painted = false;
  QEventLoop loop;
  app.Watch(w);
  app.afterEvent = [&marks, w] {
    if (marks.activatedNs == 0 && w->ActivationDone()) marks.activatedNs = MonotonicNs();
  };
  app.onPass = [&](const BenchApplication::Pass& pass) {
    if (marks.firstPaintNs == 0) marks.firstPaintNs = pass.endNs;
    if (!painted && w->ActivationDone() && pass.Painted(w->chessFontView_) &&
        w->chessFontView_->LineCount() > 0) {
      marks.boardPaintNs = pass.endNs;
      painted = true;
      loop.quit();
    }
  };
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  w->ShowAndActivate();
  marks.shownNs = MonotonicNs();
  if (!painted) loop.exec();
  app.afterEvent = nullptr;
  app.onPass = nullptr;
  return painted;
}

void RunEventsFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}
