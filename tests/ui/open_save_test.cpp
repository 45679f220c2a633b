// Widget tests of the Open and Save commands.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <sys/stat.h>
#include <functional>
#include <sys/stat.h>

#include "main_window_fixture.h"
#include "platform/qt/file_name_codec.h"
#include "ui/application_title.h"

namespace {

// What the dialogs of one command showed, in order.
struct Seen {
  QStringList titles;
  QStringList texts;
  QString suggestion;  // the file name the file dialog proposed
};

// Answers the modal dialogs of one command as they come: the file dialog with a name
// typed into it (or cancelled when the name is empty; a name ending in "/" is a folder,
// and the dialog's own suggestion is typed after it), each message box with the button
// whose text is given in turn.
void Answer(Seen& seen, QString typedName, QStringList buttons = {}, bool expectBox = false) {
  expectBox = expectBox || !buttons.isEmpty();
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, &seen, typedName, buttons, expectBox]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    seen.titles << modal->windowTitle();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      seen.suggestion = edit ? edit->text() : QString();
      if (typedName.isEmpty()) {
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
      } else {
        edit->setText(typedName.endsWith('/') ? typedName + seen.suggestion : typedName);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      }
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.texts << box->text();
      const QString wanted = buttons.isEmpty() ? QString("&OK") : buttons.takeFirst();
      for (QAbstractButton* button : box->buttons()) {
        if (button->text() == wanted) QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
      }
    }
    if (buttons.isEmpty() && (!qobject_cast<QFileDialog*>(modal) || !expectBox)) {
      timer->stop();
      timer->deleteLater();
    }
    expectBox = !buttons.isEmpty();
  });
  timer->start();
  // A dialog nobody expected is closed after a while, so a failing test cannot hang.
  QTimer::singleShot(10000, timer, [timer] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    timer->deleteLater();
  });
}

// Writes a file under a name given as bytes, which need not be UTF-8.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

const std::string kBoardFile =
    "Chess Merida\r\n1222222223\r\n\xC7tMvWlVmT5\r\n\xC6OoOoOoOo5\r\n\xC5*+*+*+*+5\r\n\xC4+*+*+*+*5\r\n"
    "\xC3*+*+q+*+5\r\n\xC2+*+*+*+*5\r\n\xC1pPpPpPpP5\r\n\xC0RnBqKbNr5\r\n7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "9\r\n";

class Started {
 public:
  Started() {
    f.AddFontFiles({"MERIFONT.TTF", "MOTIFONT.TTF"});
    f.WriteSettings();
    ok = f.Start();
  }
  MainWindowFixture f;
  bool ok = false;
};

}  // namespace

class OpenSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void opensALowerCaseBoardFile() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    s.f.WriteFile(s.f.Path("game.brd"), kBoardFile);
    Seen seen;
    Answer(seen, QString::fromStdString(s.f.Path("game.brd")));
    w.openButton_->click();
    QCOMPARE(seen.titles, QStringList{"Open Chess Board File for Editing"});
    QCOMPARE(seen.suggestion, QString());
    QCOMPARE(w.plainTextView_->Line(5), std::string("$*+*+q+*+%"));
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position: [game]"));
    QCOMPARE(ApplicationTitle(), w.windowTitle());
    QCOMPARE(w.chessFontView_->FontFace(), QString("Chess Merida"));
    QCOMPARE(int(w.State().settings.FontIndex), 0);

    // The next Save proposes the page named after the board file.
    Seen save;
    Answer(save, QString());
    w.saveButton_->click();
    QCOMPARE(save.suggestion, QString("game.HTM"));

    w.newGameButton_->click();
    Seen afterNewGame;
    Answer(afterNewGame, QString());
    w.saveButton_->click();
    QCOMPARE(afterNewGame.suggestion, QString());
  }

  void refusesToOpenATextFile() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    s.f.WriteFile(s.f.Path("OPENING.TXT"), kBoardFile);
    const std::vector<std::string> before = w.plainTextView_->Lines();
    Seen seen;
    Answer(seen, QString::fromStdString(s.f.Path("OPENING.TXT")), {"&OK"});
    w.openButton_->click();
    QCOMPARE(seen.texts, QStringList{"Only the BRD file type is supported."});
    QCOMPARE(seen.titles.last(), QString("Information"));
    QCOMPARE(w.plainTextView_->Lines(), before);
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position"));
  }

  void anUnreadableBoardFileIsReportedAndChangesNothingElse() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    s.f.WriteFile(s.f.Path("SHORT.BRD"), "Chess Merida\r\n1222222223\r\n");
    const std::vector<std::string> before = w.plainTextView_->Lines();
    Seen seen;
    Answer(seen, QString::fromStdString(s.f.Path("SHORT.BRD")), {"&OK"});
    w.openButton_->click();
    QCOMPARE(seen.texts.size(), 1);
    QVERIFY2(seen.texts[0].contains(":\nList index out of bounds\nThe file holds fewer than the ten"),
             qPrintable(seen.texts[0]));
    QVERIFY(seen.texts[0].contains("SHORT.BRD"));
    QCOMPARE(w.plainTextView_->Lines(), before);
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position"));
  }

  void asksBeforeTheTypeRuleAndLeavesTheFileAlone() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    const std::string notes = s.f.Path("NOTES.TXT");
    s.f.WriteFile(notes, "my notes");
    Seen seen;
    Answer(seen, QString::fromStdString(notes), {"&Yes", "&OK"});
    w.saveButton_->click();
    QCOMPARE(seen.titles, (QStringList{"Save Chess Board File", "Confirm", "Information"}));
    QCOMPARE(seen.texts[0], QString("The file \"%1\"\nalready exists. Replace existing file?").arg(QString::fromStdString(notes)));
    QCOMPARE(seen.texts[1], QString("Only BRD and HTM file types are supported."));
    QCOMPARE(s.f.ReadFile(notes), std::string("my notes"));
  }

  void whatCannotBeWrittenIsReportedBeforeTheOverwriteQuestion() {
    for (const bool pipe : {false, true}) {
      Started s;
      QVERIFY(s.ok);
      MainWindow& w = *s.f.window;
      const std::string path = s.f.Path(pipe ? "game.htm" : "GAME.BRD");
      if (pipe) {
        QCOMPARE(mkfifo(path.c_str(), 0644), 0);
      } else {
        s.f.WriteFile(path, "old bytes");
        QCOMPARE(chmod(path.c_str(), 0444), 0);
      }
      Seen seen;
      Answer(seen, QString::fromStdString(path), {}, true);
      w.saveButton_->click();
      QCOMPARE(seen.titles, (QStringList{"Save Chess Board File", "Edit Chess Board Position"}));
      QCOMPARE(seen.texts, QStringList{QString::fromStdString(
                               path + ":\n" + (pipe ? "Not a regular file" : "File access denied"))});
      if (!pipe) QCOMPARE(s.f.ReadFile(path), std::string("old bytes"));
      QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position"));
    }
  }

  void noToTheOverwriteQuestionWritesNothing() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    const std::string board = s.f.Path("OPENING.BRD");
    s.f.WriteFile(board, "old bytes");
    Seen seen;
    Answer(seen, QString::fromStdString(board), {"&No"});
    w.saveButton_->click();
    QCOMPARE(seen.titles.last(), QString("Confirm"));
    QCOMPARE(s.f.ReadFile(board), std::string("old bytes"));
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position"));
  }

  void aNameWithoutExtensionIsSavedAsAWebPage() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    Seen seen;
    Answer(seen, QString::fromStdString(s.f.Path("OPENING")));
    w.saveButton_->click();
    const std::string page = s.f.ReadFile(s.f.Path("OPENING.HTM"));
    QVERIFY2(page.rfind("<!--Web page generated by Velmoran.EXE -->\r\n", 0) == 0, page.c_str());
    QVERIFY(page.find("<FONT FACE=\"Chess Motif\" COLOR=#000000 SIZE=7>") != std::string::npos);
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position: [OPENING]"));
    QCOMPARE(ApplicationTitle(), w.windowTitle());
  }

  void savesABoardFileThatOpensAgain() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    Seen seen;
    Answer(seen, QString::fromStdString(s.f.Path("kept.brd")));
    w.saveButton_->click();
    const std::string saved = s.f.ReadFile(s.f.Path("kept.brd"));
    QCOMPARE(saved.size(), std::size_t{11 + 122});
    QVERIFY(saved.rfind("Chess Motif\r\n", 0) == 0);
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position: [kept]"));
  }

  // A name is shown and proposed as the file system holds it: UTF-8 as its characters,
  // any other bytes kept, so that the page proposed is written under the same name. The
  // board comes from the command line, as a file manager passes it: Qt's file dialog
  // itself finds no file whose name is not UTF-8.
  void namesKeepTheirBytesFromOpenToSave_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("UTF-8") << QByteArray("\xC3\x89tude") << QString::fromUtf8("Edit Chess Board Position: [\xC3\x89tude]");
    QTest::newRow("Latin-1") << QByteArray("\xC9tude") << QString::fromUtf8("Edit Chess Board Position: [\xEF\xBF\xBDtude]");
    QTest::newRow("invalid") << QByteArray("a\xFF\xE2\x82z") << QString::fromUtf8("Edit Chess Board Position: [a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz]");
  }
  void namesKeepTheirBytesFromOpenToSave() {
    QFETCH(QByteArray, name);
    QFETCH(QString, caption);
    MainWindowFixture f;
    f.AddFontFiles({"MERIFONT.TTF", "MOTIFONT.TTF"});
    f.WriteSettings();
    const std::string folder = f.Path("");
    const std::string board = folder + name.toStdString() + ".brd";
    WriteBytes(board, kBoardFile);
    QVERIFY(f.Start({board}));
    MainWindow& w = *f.window;
    QCOMPARE(w.plainTextView_->Line(5), std::string("$*+*+q+*+%"));
    QCOMPARE(w.windowTitle(), caption);

    Seen save;
    Answer(save, FileNameToQString(folder));
    w.saveButton_->click();
    QCOMPARE(QStringToFileName(save.suggestion), name.toStdString() + ".HTM");
    const std::string page = folder + name.toStdString() + ".HTM";
    struct stat info {};
    QVERIFY2(::stat(page.c_str(), &info) == 0 && info.st_size > 0, page.c_str());
    QCOMPARE(w.windowTitle(), caption);
  }

  void aFailedWriteIsReportedAndKeepsTheCaption() {
    Started s;
    QVERIFY(s.ok);
    MainWindow& w = *s.f.window;
    const std::string blocker = s.f.Path("plain-file");
    s.f.WriteFile(blocker, "x");
    Seen seen;
    Answer(seen, QString::fromStdString(blocker + "/GAME.HTM"), {}, true);
    w.saveButton_->click();
    // The general error report: the application's title, the file, the system's words.
    QCOMPARE(seen.titles.last(), QString("Edit Chess Board Position"));
    QCOMPARE(seen.texts, QStringList{QString::fromStdString(blocker + "/GAME.HTM:\nNot a directory")});
    QCOMPARE(w.windowTitle(), QString("Edit Chess Board Position"));
  }
};

QTEST_MAIN(OpenSaveTest)
#include "open_save_test.moc"
