// Widget tests of the no-fonts window.
#include "ui/no_fonts_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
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
