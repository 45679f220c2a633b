// Widget tests of the stored window position: used only where the window fits on a
// screen, and neither used nor saved where the desktop cannot place windows.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "main_window_fixture.h"
#include "ui/window_position.h"

namespace {

// Whether the window's frame is centred on the primary screen, as an unplaced window
// opens (to the few pixels of a frame the desktop adds once it is shown).
bool Centred(const MainWindow& window) {
  const QPoint off = window.frameGeometry().center() -
                     QGuiApplication::primaryScreen()->availableGeometry().center();
  return off.manhattanLength() <= 6;
}

std::string Key(const std::string& ini, const std::string& key) {
  const std::size_t at = ini.find(key + "=");
  if (at == std::string::npos) return "<none>";
  const std::size_t end = ini.find_first_of("\r\n", at);
  return ini.substr(at + key.size() + 1, end - at - key.size() - 1);
}

}  // namespace

class WindowPositionTest : public QObject {
  Q_OBJECT

 private slots:
  void fitsOnAScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("fits");
    // Two screens side by side: 1280 x 900 and 1024 x 768 to its right.
    QTest::newRow("inside the first") << QRect(200, 150, 535, 341) << true;
    QTest::newRow("touching the far corner") << QRect(745, 559, 535, 341) << true;
    QTest::newRow("one pixel past the bottom") << QRect(745, 560, 535, 341) << false;
    QTest::newRow("a corner showing") << QRect(1270, 890, 535, 341) << false;
    QTest::newRow("far off") << QRect(1500, 1000, 535, 341) << false;
    QTest::newRow("on the second screen") << QRect(1400, 300, 535, 341) << true;
    QTest::newRow("across both screens") << QRect(1000, 100, 535, 341) << false;
    QTest::newRow("title bar above the screen") << QRect(-3, -30, 535, 341) << false;
  }
  void fitsOnAScreen() {
    QFETCH(QRect, frame);
    QFETCH(bool, fits);
    QCOMPARE(FitsOnAScreen(frame, {QRect(0, 0, 1280, 900), QRect(1280, 0, 1024, 768)}), fits);
  }

  void onlyWaylandKeepsThePositionToItself() {
    QVERIFY(!PlatformPlacesWindows("wayland"));
    QVERIFY(!PlatformPlacesWindows("wayland-egl"));
    for (const char* name : {"xcb", "offscreen", "minimal"}) QVERIFY(PlatformPlacesWindows(name));
  }

  // The stored position is used where it fits; elsewhere the window opens centred, and
  // quitting saves where it really is, so a lost position is not kept.
  void aStoredPositionIsUsedOnlyWhereTheWindowFits_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("used");
    QTest::newRow("on the screen") << 20 << 30 << true;
    QTest::newRow("a corner on the screen") << 1500 << 1000 << false;
    QTest::newRow("above the screen") << -3 << -30 << false;
    QTest::newRow("none stored") << 0 << 0 << false;
  }
  void aStoredPositionIsUsedOnlyWhereTheWindowFits() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, used);
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida("[Screen]\nLeft=" + std::to_string(left) + "\nTop=" + std::to_string(top) + "\n"));
    MainWindow& w = *f.window;
    if (used) {
      QCOMPARE(w.pos(), QPoint(left, top));
    } else {
      QVERIFY(Centred(w));
    }
    const QPoint expected = w.pos();
    w.quitButton_->click();
    const std::string ini = f.ReadFile(f.IniPath());
    QCOMPARE(Key(ini, "Left"), std::to_string(expected.x()));
    QCOMPARE(Key(ini, "Top"), std::to_string(expected.y()));
  }

  // Under Wayland the program can neither set nor read its position: the stored one is
  // not applied and the file keeps it as it was.
  void aDesktopThatPlacesWindowsItselfKeepsTheFilesPosition() {
    MainWindowFixture f;
    f.AddFontFiles({"MERIFONT.TTF"});
    f.WriteSettings("[Screen]\nLeft=20\nTop=30\n");
    StartupEnvironment env = f.Environment();
    env.placesWindows = false;
    QVERIFY(f.Create(env));
    f.window->ShowAndActivate();
    QVERIFY(QTest::qWaitFor([&f] { return f.window->ActivationDone(); }, 15000));
    QVERIFY(f.window->pos() != QPoint(20, 30));
    f.window->move(-3, -30);  // what such a desktop may claim
    f.window->quitButton_->click();
    QCOMPARE(f.exitCodes, std::vector<int>{0});
    const std::string ini = f.ReadFile(f.IniPath());
    QCOMPARE(Key(ini, "Left"), std::string("20"));
    QCOMPARE(Key(ini, "Top"), std::string("30"));
  }
};

QTEST_MAIN(WindowPositionTest)
#include "window_position_test.moc"
