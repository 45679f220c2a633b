// The editor's web page as a reader sees it: for each chess font that the install
// script leaves in the test folder, the page, which only names the font, opened in
// headless Chromium and Firefox ESR whose reader has that font in the font folder of their home, must
// show the diagram the editor's chess-font view draws, cell by cell, in both line
// styles with the font's coordinates.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <string>
#include <vector>

#include "../convert/convert_image_support.h"
#include "../convert/headless_chromium.h"
#include "../convert/headless_firefox.h"
#include "board/fen.h"
#include "board/glyphs.h"
#include "files/web_page.h"
#include "settings/font_catalogue.h"
#include "ui/chess_font_view.h"

namespace {

const QColor kInk(0x20, 0x30, 0x90);
const QColor kGround(0xF0, 0xE8, 0xC0);
constexpr int kCell = ChessFontView::kCell;
// HTML font size 6 is 32 CSS pixels, the editor's square.
constexpr int kPageSize = 6;
// Every piece of both colours on a light and on a dark square.
constexpr const char* kEveryPieceFen = "KQRBNPkq/KQRBNPkq/rbnp4/rbnp4/8/8/8/8";

QString FaceOf(const QString& file) {
  for (const CatalogueFont& font : FontCatalogue) {
    if (file.compare(QString::fromUtf8(font.file.data(), static_cast<qsizetype>(font.file.size())),
                     Qt::CaseInsensitive) == 0) {
      return QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size()));
    }
  }
  return {};
}

std::string WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return {};
}

}  // namespace

class WebPageBrowserTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fonts_ = qEnvironmentVariable("VELMORAN_TEST_FONTS");
    if (fonts_.isEmpty()) QSKIP("VELMORAN_TEST_FONTS is unset: this test needs real chess fonts");
    chromium_ = FindChromium();
    if (chromium_.isEmpty()) QSKIP(kNoChromium);
    firefox_ = FindFirefox();
    if (firefox_.isEmpty()) QSKIP(kNoFirefox);
  }

  void pageShowsTheEditorsDiagram_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("doubleLines");
    QTest::addColumn<bool>("inFirefox");
    const QStringList files = QDir(fonts_).entryList({"*.TTF", "*.ttf"}, QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable("no chess fonts in " + fonts_));
    for (const QString& file : files) {
      for (const bool firefox : {false, true}) {
        const QString browser = firefox ? " in Firefox" : " in Chromium";
        QTest::newRow(qPrintable(file + " single lines" + browser)) << file << false << firefox;
        QTest::newRow(qPrintable(file + " double lines" + browser)) << file << true << firefox;
      }
    }
  }

  void pageShowsTheEditorsDiagram() {
    QFETCH(QString, file);
    QFETCH(bool, doubleLines);
    QFETCH(bool, inFirefox);
    const QString face = FaceOf(file);
    QVERIFY2(!face.isEmpty(), qPrintable(file + " is not a catalogue font"));

    // The reader's home, the font in its font folder, as the install script puts it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString home = folder.filePath("home");
    QVERIFY(QDir().mkpath(home + "/data/fonts"));
    QVERIFY(QFile::copy(fonts_ + "/" + file, home + "/data/fonts/" + file));
    const QProcessEnvironment reader = ReaderEnvironment(home);
    QProcess cache;
    cache.setProcessEnvironment(reader);
    cache.start("fc-cache", {home + "/data/fonts"});
    cache.waitForFinished(60000);  // fontconfig scans a folder it has no cache for anyway

    // The board as the editor frames it, with the font's coordinates.
    GlyphTables tables;
    BuildGlyphTables(tables, doubleLines);
    Settings settings;
    settings.DoubleLines = doubleLines;
    settings.NotationBoxes = false;
    settings.ForeClr = RgbColour(kInk.red(), kInk.green(), kInk.blue());
    settings.BackClr = RgbColour(kGround.red(), kGround.green(), kGround.blue());
    settings.Size = kPageSize;
    Position position;
    QVERIFY(ParseFen(kEveryPieceFen, position).ok());
    const std::vector<std::string> lines = FramedBoardText(tables, settings, position);
    const QString page = folder.filePath("board.htm");
    const std::string written = WriteBytes(page, FormatWebPage(face.toStdString(), settings, lines));
    QVERIFY2(written.empty(), written.c_str());

    // The editor's drawing of the same lines in the same font.
    const int id = QFontDatabase::addApplicationFont(fonts_ + "/" + file);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id).value(0), face);
    ChessFontView view;
    view.resize(2 * ChessFontView::kInset + 10 * kCell + 1, 2 * ChessFontView::kInset + 10 * kCell + 1);
    view.SetFontFace(face);
    view.SetFontPoints(24);
    view.SetBold(false);
    view.SetTextColour(kInk);
    view.SetBackground(kGround);
    view.SetCellGrid(true);
    view.SetLines(lines);
    const QImage drawn = view.grab().toImage().copy(ChessFontView::kInset, ChessFontView::kInset,
                                                    10 * kCell, 10 * kCell);
    QFontDatabase::removeApplicationFont(id);

    QString error;
    const QImage shown =
        inFirefox
            ? FirefoxScreenshot(firefox_, reader, page, folder.filePath("shot.png"), QSize(480, 420), error)
            : ChromiumScreenshot(chromium_, reader, page, folder.filePath("shot.png"), QSize(480, 420), error);
    QVERIFY2(!shown.isNull(), qPrintable(error));
    const double difference = LargestCellDifference(shown, drawn, kCell, 10, 10, kInk, kGround);
    if (difference >= 0.06) {
      shown.save(QDir::temp().filePath("velmoran-page-" + QString(QTest::currentDataTag()).replace(' ', '-') + ".png"));
    }
    QVERIFY2(difference < 0.06, qPrintable(QString("cells differ by up to %1").arg(difference)));
  }

 private:
  QString fonts_;
  QString chromium_;
  QString firefox_;
};

QTEST_MAIN(WebPageBrowserTest)
#include "web_page_browser_test.moc"
