// Widget tests of chess-font files that are in the font folder but cannot be read: the
// editor leaves them out of its font list, and says which and why.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "main_window_fixture.h"
#include "modal_watch.h"
#include "ui/no_fonts_dialog.h"
#include "ui/settings_dialog.h"

namespace {

constexpr const char* kEmpty = "not a font file that can be read: the file is empty";

// A real font cut after its first 1,000 bytes: the table directory is whole, the tables
// it lists run past the end.
std::string CutShortFont() {
  const std::string whole = MainWindowFixture::UsableFontBytes("MOTIFONT.TTF");
  return whole.substr(0, 1000);
}

// The reason the check gives for that cut font, whichever table comes first.
bool IsCutShortReason(const QString& reason) {
  return reason.startsWith("not a font file that can be read: its '") &&
         reason.endsWith("but the file ends at byte 1000 (cut short?)");
}

void MakeInstaller(MainWindowFixture& f, const std::string& body) {
  const std::string path = f.ExeDir() + "install-fonts";
  f.WriteFile(path, "#!/bin/sh\n" + body + "\n");
  QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::ExeOwner);
}

}  // namespace

class UnreadableFontsTest : public QObject {
  Q_OBJECT

 private slots:
  // An empty and a cut-short catalogue font are not offered: the list, the start-up
  // choice and the board's face know only the font that can be read, and the settings
  // dialog names the two files, with each reason a click away.
  void emptyAndCutShortFontsAreLeftOutAndTheSettingsSayWhy() {
    MainWindowFixture f;
    f.AddFontFiles({"MERIFONT.TTF"});
    f.WriteFile(f.FontDir() + "LEIPFONT.TTF", "");
    f.WriteFile(f.FontDir() + "MOTIFONT.TTF", CutShortFont());
    // The stored index was that of the last font; the cut one is no longer there.
    f.WriteSettings("[Font]\nFontIndex=2\n");
    QVERIFY(f.Start());
    MainWindow& w = *f.window;
    QCOMPARE(w.State().fonts.faces, std::vector<std::string>{"Chess Merida"});
    QCOMPARE(w.State().fonts.SelectedFace(), std::string("Chess Merida"));
    QCOMPARE(w.chessFontView_->FontFace(), QString("Chess Merida"));
    const std::vector<SkippedFont>& skipped = w.State().skippedFonts;
    QCOMPARE(skipped.size(), std::size_t(2));
    QCOMPARE(skipped[0].path, f.FontDir() + "LEIPFONT.TTF");
    QCOMPARE(skipped[0].reason, std::string(kEmpty));
    QCOMPARE(skipped[1].path, f.FontDir() + "MOTIFONT.TTF");
    QVERIFY2(IsCutShortReason(QString::fromStdString(skipped[1].reason)), skipped[1].reason.c_str());

    QStringList fonts;
    QString line;
    bool lineShown = false;
    QString details;
    std::unique_ptr<ModalWatch> message;
    ModalWatch settings([&](QWidget* modal) {
      auto* form = qobject_cast<SettingsDialog*>(modal);
      QVERIFY(form != nullptr);
      for (int i = 0; i < form->fontList_->count(); ++i) fonts << form->fontList_->itemText(i);
      line = form->skippedFontsLabel_->accessibleName();
      lineShown = form->skippedFontsLabel_->isVisible();
      message = std::make_unique<ModalWatch>([&details, form](QWidget* box) {
        if (auto* shown = qobject_cast<QMessageBox*>(box)) details = shown->text();
        box->close();
        QMetaObject::invokeMethod(form->cancelButton_, "click", Qt::QueuedConnection);
      });
      emit form->skippedFontsLabel_->linkActivated(QStringLiteral("skipped"));
    });
    w.settingsButton_->click();
    QCOMPARE(fonts, QStringList{"Chess Merida"});
    QVERIFY(lineShown);
    QCOMPARE(line, QString("2 font files skipped"));
    const QStringList lines = details.split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString::fromStdString(f.FontDir() + "LEIPFONT.TTF: skipped: " + kEmpty));
    const QString cut = QString::fromStdString(f.FontDir() + "MOTIFONT.TTF: skipped: ");
    QVERIFY2(lines[1].startsWith(cut) && IsCutShortReason(lines[1].mid(cut.size())),
             qPrintable(lines[1]));
  }

  // With every catalogue file unreadable there is no font: the no-fonts window comes,
  // and it names the files it found and why each is no use.
  void withOnlyUnreadableFontsTheNoFontsWindowSaysWhy() {
    MainWindowFixture f;
    f.WriteFile(f.FontDir() + "merifont.ttf", "");
    f.WriteFile(f.FontDir() + "MOTIFONT.TTF", CutShortFont());
    QStringList lines;
    bool clear = false;
    ModalWatch watch([&](QWidget* modal) {
      auto* form = qobject_cast<NoFontsDialog*>(modal);
      QVERIFY(form != nullptr && form->skippedLabel_ != nullptr);
      lines = form->skippedLabel_->text().split('\n');
      // The installer's own text follows, clear of the lines.
      clear = form->statusLabel_->y() > form->skippedLabel_->geometry().bottom();
      form->okButton_->click();
    });
    QVERIFY(!f.Create());
    QCOMPARE(f.exitCodes, std::vector<int>{0});
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString("Found there but not usable:"));
    QCOMPARE(lines[1], QString("merifont.ttf: skipped: ") + kEmpty);
    QVERIFY2(lines[2].startsWith("MOTIFONT.TTF: skipped: ") &&
                 IsCutShortReason(lines[2].mid(QString("MOTIFONT.TTF: skipped: ").size())),
             qPrintable(lines[2]));
    QVERIFY(clear);
  }

  // An installer that reports success but leaves a file that is no font does not let
  // start-up go on with it: the window comes back and says what is wrong.
  void anInstallerThatLeavesAnUnreadableFontBringsTheWindowBack() {
    MainWindowFixture f;
    MakeInstaller(f, "[ \"$1\" = '" + f.FontDir() + "' ] && : >\"$1/MERIFONT.TTF\"");
    int windows = 0;
    QString second;
    EachModalWatch watch([&](QWidget* modal) {
      auto* form = qobject_cast<NoFontsDialog*>(modal);
      QVERIFY(form != nullptr);
      if (++windows == 1) {
        QVERIFY(form->skippedLabel_ == nullptr);
        form->installButton_->click();
      } else {
        if (form->skippedLabel_ != nullptr) second = form->skippedLabel_->text();
        form->okButton_->click();
      }
    });
    QVERIFY(!f.Create());
    QCOMPARE(windows, 2);
    QCOMPARE(second, QString("Found there but not usable:\nMERIFONT.TTF: skipped: ") + kEmpty);
    QCOMPARE(f.exitCodes, std::vector<int>{0});
  }
};

QTEST_MAIN(UnreadableFontsTest)
#include "unreadable_fonts_test.moc"
