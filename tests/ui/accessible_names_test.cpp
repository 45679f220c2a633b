// Every control a window shows has a name for screen readers.
#include <QAccessible>
#include <QScrollBar>
#include <QtTest>

#include "main_window_fixture.h"
#include "settings/association.h"
#include "ui/no_fonts_dialog.h"
#include "ui/readme_window.h"
#include "ui/settings_dialog.h"

namespace {

// The controls of the window that are shown and have no accessible name, by class. A
// text box's scroll bars, which take no focus and are told apart by their role, are no
// controls of their own here; its viewport, which takes the focus, is.
QStringList Unnamed(QWidget& window) {
  QStringList unnamed;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window) || control->isWindow()) continue;
    if (qobject_cast<QScrollBar*>(control) != nullptr ||
        control->objectName().endsWith("container"))
      continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (face == nullptr || face->state().invisible) continue;
    if (face->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << QString("%1 %2").arg(control->metaObject()->className(), control->objectName());
  }
  return unnamed;
}

}  // namespace

class AccessibleNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QAccessible::setActive(true); }
  void cleanupTestCase() { QAccessible::setActive(false); }

  void everyControlOfEveryWindowIsNamed() {
    MainWindowFixture f;
    QVERIFY(f.StartWithMerida("NotationBoxes=1\n"));
    MainWindow& w = *f.window;
    QVERIFY2(Unnamed(w).isEmpty(), qPrintable(Unnamed(w).join(", ")));

    SettingsDialog settings(w.State(), AssociationContext{}, &w);
    settings.Fill();
    settings.show();
    QVERIFY2(Unnamed(settings).isEmpty(), qPrintable(Unnamed(settings).join(", ")));

    ReadmeWindow readme(w.State(), &w);
    readme.show();
    QVERIFY2(Unnamed(readme).isEmpty(), qPrintable(Unnamed(readme).join(", ")));

    NoFontsDialog noFonts(&w);
    noFonts.show();
    QVERIFY2(Unnamed(noFonts).isEmpty(), qPrintable(Unnamed(noFonts).join(", ")));
  }
};

QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
