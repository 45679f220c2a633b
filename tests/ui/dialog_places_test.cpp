// Widget tests of where the dialogs start and what they propose: the folder of the last
// board file, its name for a PDF, a full file name for printing to a file, and dialogs
// wide enough for their titles.
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "main_window_fixture.h"
#include "modal_watch.h"
#include "ui/dialog_places.h"

namespace {

std::string BoardFile() {
  std::string board = "Chess Merida\r\n";
  for (int i = 0; i < 10; ++i) board += "4+*+*+*+*5\r\n";
  return board;
}

// What the file dialog of one command showed: its folder and proposed name. A name to
// type accepts the dialog with it; none cancels it.
struct FileDialogSeen {
  QString folder;
  QString proposed;
};

void AnswerFileDialog(FileDialogSeen& seen, QString typed, std::unique_ptr<ModalWatch>& watch) {
  watch = std::make_unique<ModalWatch>([&seen, typed](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
      modal->close();
      return;
    }
    seen.folder = dialog->directory().absolutePath();
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    seen.proposed = edit->text();
    if (typed.isEmpty()) {
      QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    } else {
      edit->setText(typed);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
  });
}

// Accepts the size question, then hands the next dialog to act.
void AfterTheSizeQuestion(std::unique_ptr<ModalWatch>& first, std::unique_ptr<ModalWatch>& second,
                          std::function<void(QWidget*)> act) {
  first = std::make_unique<ModalWatch>([&second, act](QWidget* modal) {
    second = std::make_unique<ModalWatch>(act);
    QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
  });
}

class Started {
 public:
  Started() {
    f.AddFontFiles({"MERIFONT.TTF"});
    f.WriteSettings();
    QDir().mkpath(QString::fromStdString(f.Path("boards")));
    QDir().mkpath(QString::fromStdString(f.Path("pages")));
    f.WriteFile(f.Path("boards/OPENING.BRD"), BoardFile());
    ok = f.Start();
  }
  QString Home() const { return QDir(QString::fromStdString(f.Path(""))).absolutePath(); }
  QString Folder(const char* name) const { return QString::fromStdString(f.Path(name)); }

  MainWindowFixture f;
  bool ok = false;
};

}  // namespace

class DialogPlacesTest : public QObject {
  Q_OBJECT

 private slots:
  void openAndSaveStartWhereTheLastBoardFileWas() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    std::unique_ptr<ModalWatch> watch;
    FileDialogSeen seen;
    AnswerFileDialog(seen, s.Folder("boards/OPENING.BRD"), watch);
    w.openButton_->click();
    QCOMPARE(seen.folder, s.Home());  // before any board file: the home folder
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position: [OPENING]"));

    AnswerFileDialog(seen, {}, watch);
    w.openButton_->click();
    QCOMPARE(seen.folder, s.Folder("boards"));
    AnswerFileDialog(seen, s.Folder("pages/OPENING.HTM"), watch);
    w.saveButton_->click();
    QCOMPARE(seen.folder, s.Folder("boards"));
    QCOMPARE(seen.proposed, QString("OPENING.HTM"));
    // A saved file is where the user works now.
    AnswerFileDialog(seen, {}, watch);
    w.openButton_->click();
    QCOMPARE(seen.folder, s.Folder("pages"));
  }

  void theExportProposesTheBoardsOwnName() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    std::unique_ptr<ModalWatch> first;
    std::unique_ptr<ModalWatch> second;
    FileDialogSeen seen;
    const auto exportOnce = [&] {
      AfterTheSizeQuestion(first, second, [&seen](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
          seen.folder = dialog->directory().absolutePath();
          seen.proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        }
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
      });
      RunMenuCommand(w, QString::fromUtf8("Export diagram as PDF\u2026"));
    };
    exportOnce();
    QCOMPARE(seen.proposed, QString("diagram.pdf"));
    QCOMPARE(seen.folder, s.Home());

    std::unique_ptr<ModalWatch> open;
    FileDialogSeen opened;
    AnswerFileDialog(opened, s.Folder("boards/OPENING.BRD"), open);
    w.openButton_->click();
    exportOnce();
    QCOMPARE(seen.proposed, QString("OPENING.pdf"));
    QCOMPARE(seen.folder, s.Folder("boards"));
  }

  // Qt's print dialog names a bare folder as its output file on some desktops; printing
  // to it fails. The editor names a file there, in the folder of the board.
  void printingToAFileProposesAFullFileName() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    std::unique_ptr<ModalWatch> open;
    FileDialogSeen opened;
    AnswerFileDialog(opened, s.Folder("boards/OPENING.BRD"), open);
    w.openButton_->click();

    std::unique_ptr<ModalWatch> first;
    std::unique_ptr<ModalWatch> second;
    QString outputFile;
    AfterTheSizeQuestion(first, second, [&outputFile](QWidget* modal) {
      if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
        if (auto* edit = dialog->findChild<QLineEdit*>("filename")) outputFile = edit->text();
      }
      QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    });
    w.printDiagram();
    QCOMPARE(outputFile, s.Folder("boards/OPENING.pdf"));
  }

  void theReadmeGoesBesideTheMainWindowOrOnIt_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QPoint>("corner");
    // A 378 x 322 read-me window on a 1280 x 900 screen.
    QTest::newRow("room at the right") << QRect(100, 50, 543, 370) << QPoint(643, 50);
    QTest::newRow("room at the left only") << QRect(700, 50, 543, 370) << QPoint(322, 50);
    QTest::newRow("no room beside") << QRect(300, 50, 700, 370) << QPoint(461, 74);
    QTest::newRow("low on the screen") << QRect(100, 700, 543, 370) << QPoint(643, 578);
  }
  void theReadmeGoesBesideTheMainWindowOrOnIt() {
    QFETCH(QRect, owner);
    QFETCH(QPoint, corner);
    QCOMPARE(BesideOrCentred(owner, QSize(378, 322), QRect(0, 0, 1280, 900)), corner);
  }

  // The Help command opens the read-me window where that rule puts it, not wherever.
  void theHelpCommandPlacesTheReadme() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    s.f.WriteFile(s.f.ExeDir() + "README.TXT", "Read me.\r\n");
    w.move(0, 0);
    w.helpButton_->click();
    QWidget* readme = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->windowTitle() == "ReadMe") readme = top;
    QVERIFY(readme != nullptr);
    const QRect area = w.screen()->availableGeometry();
    const QPoint expected = BesideOrCentred(w.frameGeometry(), readme->frameGeometry().size(), area);
    QVERIFY2((readme->pos() - expected).manhattanLength() <= 8,
             qPrintable(QString("%1,%2").arg(readme->x()).arg(readme->y())));
  }

  // The error report carries the window's caption as its title, the size question a
  // title of its own: both are wide enough to show it.
  void dialogsAreWideEnoughForTheirTitles() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    s.f.WriteFile(s.f.Path("boards/SHORT.BRD"), "Chess Merida\r\n");
    QString title;
    int width = 0;
    EachModalWatch watch([&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(s.Folder("boards/SHORT.BRD"));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return;
      }
      title = modal->windowTitle();
      width = modal->width();
      QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    });
    w.openButton_->click();
    QCOMPARE(title, QString("Edit Chess Board Position"));
    QVERIFY2(width >= TitleBarWidth(title), qPrintable(QString::number(width)));

    RunMenuCommand(w, QString::fromUtf8("Export diagram as PDF\u2026"));
    QCOMPARE(title, QString("Export Diagram as PDF"));
    QVERIFY2(width >= TitleBarWidth(title), qPrintable(QString::number(width)));
  }
};

QTEST_MAIN(DialogPlacesTest)
#include "dialog_places_test.moc"
