// Widget tests of the no-fonts window.
#include "ui/no_fonts_dialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "modal_watch.h"
#include "platform/message_beep.h"
#include "platform/qt/cursors.h"
#include "settings/font_catalogue.h"

namespace {

QStringList Rows(const QLabel* label) {
  QStringList rows = label->text().split('\n');
  if (!rows.isEmpty() && rows.last().isEmpty())
    rows.removeLast();  // after the last name's line end
  return rows;
}

// A stand-in for the font installer: a script that prints its steps and then runs body
// with the font folder as $1.
QString FakeInstaller(const QTemporaryDir& dir, const QByteArray& body) {
  const QString path = dir.filePath("install-fonts");
  QFile script(path);
  script.open(QIODevice::WriteOnly);
  script.write("#!/bin/sh\necho 'Fetching the chess fonts...'\n" + body + "\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

}  // namespace

class NoFontsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void creationSetsTheHeightsWhateverTheDesign() {
    NoFontsDialog form;
    QCOMPARE(form.windowTitle(), QString("No Chess Fonts Found"));
    QCOMPARE(form.height(), 418);
    QCOMPARE(form.width(), 353);
    QCOMPARE(form.minimumSize(), form.maximumSize());  // a fixed border
    QCOMPARE(form.facesLabel_->geometry(), QRect(72, 64, 113, 288));
    QCOMPARE(form.filesLabel_->geometry(), QRect(200, 64, 105, 288));
    QCOMPARE(form.okButton_->geometry(), QRect(134, 362, 86, 24));
    QCOMPARE(form.iconLabel_->geometry(), QRect(8, 16, 32, 32));
    QVERIFY(!form.iconLabel_->pixmap().isNull());
  }

  void listsTheCatalogueInTwoColumns() {
    NoFontsDialog form;
    const QStringList faces = Rows(form.facesLabel_);
    const QStringList files = Rows(form.filesLabel_);
    QCOMPARE(faces.size(), kCatalogueSize);
    QCOMPARE(files.size(), kCatalogueSize);
    for (int i = 0; i < kCatalogueSize; ++i) {
      const CatalogueFont& font = FontCatalogue[static_cast<std::size_t>(i)];
      QCOMPARE(faces[i],
               QString::fromLatin1(font.face.data(), static_cast<qsizetype>(font.face.size())));
      QCOMPARE(files[i],
               QString::fromLatin1(font.file.data(), static_cast<qsizetype>(font.file.size())));
    }
    QCOMPARE(faces.first(), QString("Chess Adventurer"));
    QCOMPARE(files.at(14), QString("MERIFONT.TTF"));
  }

  void theMessageSaysWhereToGetTheFonts() {
    NoFontsDialog form;
    QCOMPARE(form.messageLabel_->geometry(), QRect(48, 8, 300, 48));
    QVERIFY(form.messageLabel_->wordWrap());
    QCOMPARE(
        form.messageLabel_->text().split('\n'),
        (QStringList{"You have no suitable chess fonts installed.",
                     "The following fonts are available for download from:", kChessFontsPage}));
    QVERIFY(QString(kChessFontsPage).startsWith("https://"));
  }

  // With the font folder, a panel beside the designed window names it and offers the
  // installer; the designed controls stay where they are.
  void thePanelNamesTheFolderBesideTheDesignedWindow() {
    QTemporaryDir dir;
    NoFontsDialog form(nullptr, {FakeInstaller(dir, "exit 0"), dir.filePath("fonts/")});
    QCOMPARE(form.height(), 418);
    QVERIFY(form.width() > form.installButton_->geometry().right());
    QCOMPARE(form.okButton_->geometry(), QRect(134, 362, 86, 24));
    QCOMPARE(form.filesLabel_->geometry(), QRect(200, 64, 105, 288));
    QVERIFY(form.folderLabel_->geometry().left() >= 353);
    QVERIFY(form.folderLabel_->text().endsWith("\n" + dir.filePath("fonts/")));
    QVERIFY(form.installButton_->isEnabled());
    QVERIFY(form.progressBar_->isHidden());
  }

  void withoutTheInstallerTheFolderIsNamedAndNothingOffered() {
    QTemporaryDir dir;
    NoFontsDialog form(nullptr, {dir.filePath("install-fonts"), dir.filePath("fonts/")});
    QVERIFY(form.folderLabel_->text().contains(dir.filePath("fonts/")));
    QVERIFY(!form.installButton_->isEnabled());
    QVERIFY(form.statusLabel_->text().contains("not beside the program"));
  }

  // The button runs the installer with the folder, shows progress while it runs, and
  // closes the window with the fonts in place.
  void theInstallerFillsTheFolderAndTheWindowCloses() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("fonts/");
    bool busyWhileRunning = false;
    ModalWatch watch([&](QWidget* modal) {
      auto* form = qobject_cast<NoFontsDialog*>(modal);
      form->installButton_->click();
      busyWhileRunning = form->progressBar_->isVisible() && !form->okButton_->isEnabled();
    });
    const bool installed = ShowNoFontsMessage(
        nullptr,
        {FakeInstaller(dir, "sleep 0.2; mkdir -p \"$1\" && : >\"$1/MERIFONT.TTF\""), folder});
    QVERIFY(installed);
    QVERIFY(busyWhileRunning);
    QVERIFY(QFile::exists(folder + "MERIFONT.TTF"));
  }

  // A failing installer (no network, say) leaves the window open with its reason and
  // the button to try again; OK then ends as before.
  void aFailureIsShownWithItsReasonAndCanBeTriedAgain() {
    QTemporaryDir dir;
    NoFontsDialog form(
        nullptr,
        {FakeInstaller(dir, "echo 'Could not download the package: no network' >&2; exit 1"),
         dir.filePath("fonts/")});
    form.show();
    form.installButton_->click();
    QTRY_VERIFY(form.installButton_->isEnabled());
    QVERIFY(form.isVisible());
    QVERIFY(!form.fontsInstalled());
    QVERIFY(form.progressBar_->isHidden());
    QCOMPARE(
        form.statusLabel_->text(),
        QString("The fonts could not be installed.\nCould not download the package: no network"));
    QCOMPARE(form.installButton_->text(), QString("&Try again"));
    QVERIFY(form.okButton_->isEnabled());
  }

  void okIsDefaultCancelAndHand() {
    NoFontsDialog form;
    QCOMPARE(form.okButton_->text(), QString("&OK"));
    QVERIFY(form.okButton_->isDefault());
    QCOMPARE(form.okButton_->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(form.okButton_->cursor().hotSpot(), ProgramCursor(1).hotSpot());
  }

  void enterAndEscapeBothCloseWithOk_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }
  void enterAndEscapeBothCloseWithOk() {
    QFETCH(int, key);
    NoFontsDialog form;
    ModalWatch watch([key](QWidget* modal) { QTest::keyClick(modal, static_cast<Qt::Key>(key)); });
    QCOMPARE(form.exec(), int(QDialog::Accepted));
  }

  void beepsFirstThenShowsModallyUntilClosed() {
    ClearRecentBeeps();
    QString caption;
    std::vector<std::uint32_t> beepsBefore;
    ModalWatch watch([&](QWidget* modal) {
      caption = modal->windowTitle();
      beepsBefore = RecentBeeps();
      if (auto* form = qobject_cast<NoFontsDialog*>(modal)) form->okButton_->click();
    });
    ShowNoFontsMessage(nullptr);
    QCOMPARE(caption, QString("No Chess Fonts Found"));
    QCOMPARE(beepsBefore, std::vector<std::uint32_t>{kBeepAsterisk});
    QCOMPARE(RecentBeeps(), std::vector<std::uint32_t>{kBeepAsterisk});
  }
};

QTEST_MAIN(NoFontsDialogTest)
#include "no_fonts_dialog_test.moc"
