// Test fixture: a main window started against a machine of its own.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "ui/chess_font_view.h"
#include "ui/main_window.h"
#include "ui/plain_text_view.h"

// Client pixel at the centre of a square ("E2") of the main window's board.
inline QPoint SquareCentre(const char* square) {
  const int file = square[0] - 'A' + 1;
  const int rank = square[1] - '0';
  return {104 + 34 + 32 * (file - 1) + 16, 8 + 289 - 32 * (rank - 1) - 16};
}

// A click of one button on a square, the pointer moved there first.
inline void Click(MainWindow& window, Qt::MouseButton button, const char* square) {
  const QPoint at = SquareCentre(square);
  QTest::mouseMove(&window, at);
  QTest::mousePress(&window, button, {}, at);
  QTest::mouseRelease(&window, button, {}, at);
}

// Runs the context-menu command of the plain-text view that carries this text.
inline void RunMenuCommand(MainWindow& window, const QString& text) {
  const std::unique_ptr<QMenu> menu = window.plainTextView_->BuildContextMenu();
  for (QAction* action : menu->actions()) {
    if (action->text().remove('&') == text) {
      action->trigger();
      return;
    }
  }
  QFAIL(qPrintable("no menu command " + text));
}

// A machine of its own for each test: an executable folder, a Windows folder with a
// font folder, a key store and a lock file, all in a temporary folder, and the
// program's end recorded instead of carried out.
class MainWindowFixture {
 public:
  MainWindowFixture() {
    root_ = dir_.path().toStdString() + "/";
    QDir(dir_.path()).mkpath("exe");
    QDir(dir_.path()).mkpath("windows/FONTS");
    QDir(dir_.path()).mkpath("keys");
    SetEnvironment({"windir=" + root_ + "windows", "HOME=" + root_, "XDG_DATA_HOME=" + root_ + "data",
                    "XDG_CONFIG_HOME=" + root_ + "config"});
    previousExit_ = SetExitHandler([this](int code) { exitCodes.push_back(code); });
  }
  ~MainWindowFixture() {
    window.reset();
    SetExitHandler(previousExit_);
  }
  MainWindowFixture(const MainWindowFixture&) = delete;
  MainWindowFixture& operator=(const MainWindowFixture&) = delete;

  std::string ExeDir() const { return root_ + "exe/"; }
  std::string FontDir() const { return root_ + "windows/FONTS/"; }
  std::string Path(const std::string& name) const { return root_ + name; }
  std::string IniPath() const { return ExeDir() + "VELMORAN.INI"; }

  void SetEnvironment(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    block_.clear();
    for (const std::string& entry : entries_) block_.push_back(entry.c_str());
    block_.push_back(nullptr);
  }

  // Puts a real font under each name, since start-up leaves out files that are no
  // fonts: the test chess font of that name (VELMORAN_TEST_FONTS) where there is one,
  // else the system's DejaVu Sans.
  void AddFontFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const std::string bytes = UsableFontBytes(name);
      QVERIFY2(!bytes.empty(), "no font to copy: run ./scripts/setup test");
      WriteFile(FontDir() + name, bytes);
    }
  }

  static std::string UsableFontBytes(const QString& name) {
    QStringList paths = {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")};
    if (const QString testFonts = qEnvironmentVariable("VELMORAN_TEST_FONTS"); !testFonts.isEmpty())
      paths.prepend(testFonts + "/" + name.toUpper());
    for (const QString& path : paths) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly)) return file.readAll().toStdString();
    }
    return {};
  }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  static std::string ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }

  // A settings file that skips the introduction.
  void WriteSettings(const std::string& extra = "") {
    WriteFile(IniPath(), "[Options]\nIntro=0\n" + extra);
  }

  StartupEnvironment Environment(std::vector<std::string> arguments = {}) const {
    StartupEnvironment env;
    env.arguments = std::move(arguments);
    env.exePath = ExeDir() + "velmoran";
    env.exeDir = ExeDir();
    env.environment = block_.data();
    env.version = 0x07005F03;  // a system after Windows 3.x
    env.keyStoreRoot = root_ + "keys";
    env.lockPath = root_ + "velmoran.lock";
    return env;
  }

  // Creates the window and runs its start-up; true when it went on to show.
  bool Create(std::vector<std::string> arguments = {}) { return Create(Environment(std::move(arguments))); }
  bool Create(StartupEnvironment env) {
    window = std::make_unique<MainWindow>(std::move(env));
    return window->StartUp();
  }

  // Creates, shows and waits for the first activation to complete.
  bool Start(std::vector<std::string> arguments = {}) {
    if (!Create(std::move(arguments))) return false;
    window->ShowAndActivate();
    return QTest::qWaitFor([this] { return window->ActivationDone(); }, 15000);
  }

  // The start most tests want: Chess Merida alone, the introduction skipped and the
  // extra settings given, then Start.
  bool StartWithMerida(const std::string& extraSettings = "") {
    AddFontFiles({"MERIFONT.TTF"});
    WriteSettings(extraSettings);
    return Start();
  }

  std::unique_ptr<MainWindow> window;
  std::vector<int> exitCodes;

 private:
  QTemporaryDir dir_;
  std::string root_;
  std::vector<std::string> entries_;
  std::vector<const char*> block_;
  ExitHandler previousExit_;
};
