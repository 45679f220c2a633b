// Widget tests of the read-me window.
#include "ui/readme_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "board/program_state.h"
#include "modal_watch.h"
#include "platform/qt/cursors.h"

namespace {

// A main window and a program folder of its own for each test.
struct HelpFixture {
  // The folder path gets its trailing slash here, so that the path reported for an unreadable file
  // is the same text as ReadMePath(). The main window is shown and exposed before a test starts,
  // since the tests switch activation between it and the read-me window.
  HelpFixture() : help(state, &main) {
    state.exeDir = dir.path().toStdString() + "/";
    main.setGeometry(100, 50, 535, 341);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
  }
  // Deferred deletions still queued are carried out here, while the main window, state and folder
  // exist; members are destroyed only after this body.
  ~HelpFixture() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QString ReadMePath() const { return dir.filePath("README.TXT"); }
  void WriteReadMe(const QByteArray& bytes) const {
    QFile file(ReadMePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // Counts visible windows only: a closed one stays a child of the main window until its deferred
  // deletion runs.
  int OpenWindows() const {
    int open = 0;
    for (ReadmeWindow* form : main.findChildren<ReadmeWindow*>()) open += form->isVisible() ? 1 : 0;
    return open;
  }
  // What the user was told in a message box while Help ran, or empty.
  QString HelpWithMessage(QString* title = nullptr) {
    QString text;
    // The watch must be in place before Open(): a modal box holds that call until it is closed,
    // and the text is returned straight afterwards.
    ModalWatch watch([&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        text = box->text();
        if (title != nullptr) *title = box->windowTitle();
      }
      modal->close();
    });
    help.Open();
    return text;
  }

  // The order of these members matters: help is built from state and main, so it comes last and is
  // destroyed first.
  QTemporaryDir dir;
  ProgramState state;
  QWidget main;
  ReadmeWindows help;
};

// Waits for the window to become the active one. (A window counts as active in Qt's own
// test while its owner is, which is not what these tests ask.)
void Activate(QWidget* window) {
  window->activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Carries out pending deleteLater() calls at once, so that a test can check that a closed window
// is really gone.
void ReleaseClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class ReadmeWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensTheReadMeFile() {
    HelpFixture f;
    // Mixes CRLF and LF endings and leaves the last line without one. The bytes 0x93 and 0x94 are
    // the curly quotes of Windows-1252, expected below as U+201C and U+201D.
    f.WriteReadMe("Velmoran\r\n\r\nLeft click \x93here\x94.\nlast line");
    f.help.Open();
    ReadmeWindow* w = f.help.Window();
    QVERIFY(w != nullptr);
    QVERIFY(w->isVisible());
    QCOMPARE(w->parentWidget(), &f.main);
    QCOMPARE(w->windowTitle(), QString("ReadMe"));
    QCOMPARE(w->textView_->toPlainText(),
             QString("Velmoran\n\nLeft click \u201Chere\u201D.\nlast line"));
    QVERIFY(w->textView_->isReadOnly());
    QCOMPARE(w->textView_->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(w->textView_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Equal advances for a narrow and a wide letter show that the font is fixed-pitch.
    const QFontMetrics metrics(w->textView_->font());
    QCOMPARE(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W'));
    QCOMPARE(w->textView_->font().pixelSize(), 12);
    QCOMPARE(w->textView_->geometry(), w->rect());
    QCOMPARE(w->closeButton_->geometry(), QRect(1, 1, 23, 23));
    QVERIFY(!w->closeButton_->icon().isNull());
    QCOMPARE(w->closeButton_->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(w->closeButton_->cursor().hotSpot(), ProgramCursor(1).hotSpot());
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QVERIFY(f.state.helpOpen);
    QCOMPARE(w->width(), 600);
    QCOMPARE(QApplication::focusWidget(), w->textView_);
  }

  void aLongFileShowsAtOnceAndLoadsWhole() {
    HelpFixture f;
    QByteArray bytes;
    QString expected;
    for (int i = 0; bytes.size() < 3 * 256 * 1024; ++i) {
      const QByteArray line = "line " + QByteArray::number(i) + " \x87\x86 of the read-me file";
      bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
      expected += QString::fromLatin1(line)
                      .replace(QChar(0x87), QChar(0x2021))
                      .replace(QChar(0x86), QChar(0x2020)) +
                  "\n";
    }
    f.WriteReadMe(bytes);
    f.help.Open();
    ReadmeWindow* w = f.help.Window();
    QVERIFY(w != nullptr);
    // No event loop has run since Open() returned, so the text already there is the first part and
    // the rest is still to come.
    QVERIFY(w->Loading());
    QVERIFY(w->textView_->blockCount() > 1);
    QTRY_VERIFY(!w->Loading());
    QCOMPARE(w->textView_->toPlainText(), expected);
    // Loading the later parts must leave the cursor at the start of the text.
    QCOMPARE(w->textView_->textCursor().position(), 0);
  }

  void aFiftyMegabyteFileKeepsTheWindowsLive() {
    HelpFixture f;
    const QByteArray line = QByteArray(78, 'x') + "\r\n";
    QByteArray bytes;
    bytes.reserve(50 * 1000 * 1000);
    while (bytes.size() < 50 * 1000 * 1000) bytes += line;
    // Each line is 80 bytes, so 50000000 bytes make 625000 lines. The final line ending opens one
    // more, empty block, hence lines + 1 below.
    const int lines = static_cast<int>(bytes.size() / line.size());
    f.WriteReadMe(bytes);
    bytes.clear();

    f.help.Open();
    ReadmeWindow* w = f.help.Window();
    QVERIFY(w != nullptr);
    QVERIFY(w->Loading());  // shown with its first part, the rest still to come
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    // A timer of zero interval fires whenever the event loop gets a turn, so its ticks show
    // whether loading lets other events through.
    tick.start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!w->Loading(), 300000);
    QVERIFY2(ticks > 10, "the event loop ran while the file was loading");
    QCOMPARE(w->textView_->blockCount(), lines + 1);
  }

  void helpTwiceGivesOneWindowBroughtToTheFront() {
    HelpFixture f;
    f.WriteReadMe("first\n");
    f.help.Open();
    QPointer<ReadmeWindow> first = f.help.Window();
    QTRY_COMPARE(QApplication::activeWindow(), first);
    Activate(&f.main);
    // The file changes while the window is open, so a second reading would show in its text.
    f.WriteReadMe("second\n");
    f.help.Open();
    QCOMPARE(f.help.Window(), first.data());
    QCOMPARE(f.OpenWindows(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), first);
    // Brought forward, not read again.
    QCOMPARE(first->textView_->toPlainText(), QString("first\n"));
  }

  void everyActivationSetsTheWidthBackTo600() {
    HelpFixture f;
    f.WriteReadMe("text\n");
    f.help.Open();
    ReadmeWindow* w = f.help.Window();
    QTRY_COMPARE(QApplication::activeWindow(), w);
    // The width of 420 must survive losing activation; only becoming active again restores 600,
    // and the height of 280 stays.
    w->resize(420, 280);
    Activate(&f.main);
    QCOMPARE(w->width(), 420);
    Activate(w);
    QCOMPARE(w->width(), 600);
    QCOMPARE(w->height(), 280);
  }

  void closesAndOpensAfreshWithTheFileReadAgain_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("picture button") << "closeButton_";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
  }
  void closesAndOpensAfreshWithTheFileReadAgain() {
    QFETCH(QString, how);
    HelpFixture f;
    f.WriteReadMe("before\n");
    f.help.Open();
    QPointer<ReadmeWindow> w = f.help.Window();
    QTRY_COMPARE(QApplication::activeWindow(), w);
    if (how == "closeButton_") {
      QTest::mouseClick(w->closeButton_, Qt::LeftButton);
    } else if (how == "Escape") {
      // The key goes to the text view, which has the focus, so Escape must work from there too.
      QTest::keyClick(w->textView_, Qt::Key_Escape);
    } else {
      w->close();
    }
    QVERIFY(!f.state.helpOpen);
    // The window is given up as soon as it closes, before its object is deleted; the QPointer
    // turns null only once the deferred deletion has run.
    QVERIFY(f.help.Window() == nullptr);
    ReleaseClosedWindows();
    QVERIFY(w.isNull());

    f.WriteReadMe("after\n");
    f.help.Open();
    QVERIFY(f.help.Window() != nullptr);
    QCOMPARE(f.help.Window()->textView_->toPlainText(), QString("after\n"));
    QCOMPARE(f.OpenWindows(), 1);
  }

  void aMissingFileIsReportedAndNothingOpens() {
    HelpFixture f;
    QString title;
    QCOMPARE(f.HelpWithMessage(&title), QString("README.TXT file not found."));
    QCOMPARE(title, QString("Information"));
    QVERIFY(f.help.Window() == nullptr);
    // Searching the children also rules out a window that was created but left hidden.
    QVERIFY(f.main.findChildren<ReadmeWindow*>().isEmpty());
    QVERIFY(!f.state.helpOpen);
  }

  // Removing the permission bits would not stop root from reading, so the read-me is a link to the
  // process's own memory, where reading from offset 0 fails. The message must name the link, not
  // its target.
  void aFileThatCannotBeReadIsReportedAndNothingOpens() {
    HelpFixture f;
    // A regular file that no one can read, whatever their rights.
    QVERIFY(QFile::link("/proc/self/mem", f.ReadMePath()));
    const QString text = f.HelpWithMessage();
    QCOMPARE(text, "Cannot open file " + f.ReadMePath());
    QVERIFY(f.help.Window() == nullptr);
    QVERIFY(f.main.findChildren<ReadmeWindow*>().isEmpty());
    QVERIFY(!f.state.helpOpen);
  }
};

QTEST_MAIN(ReadmeWindowTest)
#include "readme_window_test.moc"
