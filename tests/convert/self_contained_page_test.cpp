// Tests of the self-contained page, in headless Chromium too, and of the SVG there and
// in librsvg.
#include "convert/self_contained_page.h"

#include <gtest/gtest.h>

#include <iostream>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringDecoder>
#include <string>
#include <vector>

#include "board/glyphs.h"
#include "convert_image_support.h"
#include "convert_test_support.h"

namespace {

TEST(Base64Test, EncodesInGroupsOfThreeBytes) {
  const std::pair<std::string, std::string> rows[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xFF\x00\x10", 3), "/wAQ"},
  };
  for (const auto& [bytes, text] : rows) EXPECT_EQ(Base64(bytes), text) << text;
}

TEST(SelfContainedPageTest, CarriesTheFontAndWritesTheCharactersItDrawsTheBoardBy) {
  Settings settings;
  settings.ForeClr = RgbColour(0x12, 0x34, 0x56);
  settings.BackClr = RgbColour(0xFE, 0xDC, 0xBA);
  const std::vector<std::string> lines = {Byte(0xC0) + std::string("tM") + Byte(0xCA), "<&>\""};
  const std::string page =
      FormatSelfContainedPage("Chess Merida", "foob", FontLayout::MacRoman, settings, 40, lines);

  EXPECT_NE(page.find("<meta charset=\"UTF-8\">"), std::string::npos);
  EXPECT_NE(page.find("src: url(\"data:font/ttf;base64,Zm9vYg==\") format(\"truetype\")"),
            std::string::npos);
  EXPECT_NE(page.find("font-size: 40px; line-height: 40px; white-space: pre;"), std::string::npos);
  EXPECT_NE(page.find("color: #123456; background: #FEDCBA;"), std::string::npos);
  // Mac Roman 0xC0 is an inverted question mark, 0xCA a no-break space; the markup
  // characters a user may type come as entities, and the lines stay lines.
  EXPECT_NE(page.find("<span>\u00BF</span><span>t</span><span>M</span><span>\u00A0</span>\n"
                      "<span>&lt;</span><span>&amp;</span><span>&gt;</span><span>\"</span></div>"),
            std::string::npos);
  EXPECT_NE(page.find(".board span { display: inline-block; width: 40px; }"), std::string::npos);

  const std::string windows =
      FormatSelfContainedPage("Chess Lucena", "", FontLayout::Windows1252, settings, 32, lines);
  EXPECT_NE(windows.find("<span>\u00C0</span><span>t</span><span>M</span><span>\u00CA</span>\n"),
            std::string::npos);

  // Nothing but UTF-8: no board byte goes into the page as it is.
  for (const std::string& text : {page, windows}) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(QByteArray::fromStdString(text));
    EXPECT_FALSE(decoder.hasError());
  }
}

// A headless Chromium of Debian's package, in a home of its own that has no fonts, so
// that the chess font can only come from the page.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts = TestFontFolder();
    if (fonts.empty()) {
      GTEST_SKIP() << kNoTestFonts;
    }
    ASSERT_TRUE(folder.isValid());
    chromium = QStandardPaths::findExecutable("chromium");
    ASSERT_FALSE(chromium.isEmpty())
        << "chromium is not installed; scripts/setup installs Debian's package";
    ASSERT_TRUE(QDir().mkpath(folder.filePath("home/fontconfig")));
    WriteBytes(Path("home/fontconfig/fonts.conf"),
               "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
               "  <dir>/usr/share/fonts</dir>\n  <cachedir>" +
                   Path("home/cache") + "</cachedir>\n</fontconfig>\n");
  }

  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }

  QImage Screenshot(const std::string& page, const std::string& shot) {
    const QString home = QString::fromStdString(Path("home"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_CACHE_HOME", home + "/cache");
    environment.insert("FONTCONFIG_FILE", home + "/fontconfig/fonts.conf");
    QStringList arguments = {"--headless",
                             "--disable-gpu",
                             "--no-first-run",
                             "--disable-background-networking",
                             "--disable-component-update",
                             "--disable-sync",
                             "--disable-dev-shm-usage",
                             "--user-data-dir=" + home + "/profile",
                             "--hide-scrollbars",
                             "--force-device-scale-factor=1",
                             "--window-size=480,420",
                             "--virtual-time-budget=5000",
                             "--screenshot=" + QString::fromStdString(shot),
                             "file://" + QString::fromStdString(page)};
    // Chromium's sandbox needs user namespaces (or a set-uid helper) and refuses root;
    // where it cannot start, the page is shown without it, and the output says so.
    if (::geteuid() == 0) {
      std::cout << "Running chromium with --no-sandbox: its sandbox does not run as root\n";
      arguments.prepend("--no-sandbox");
    }
    QString output;
    int exitCode = RunBrowser(environment, arguments, output);
    if (exitCode != 0 && !arguments.contains("--no-sandbox") && output.contains("sandbox", Qt::CaseInsensitive)) {
      std::cout << "Running chromium with --no-sandbox: its sandbox cannot start here\n";
      arguments.prepend("--no-sandbox");
      exitCode = RunBrowser(environment, arguments, output);
    }
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    return QImage(QString::fromStdString(shot));
  }

  // Runs the browser to its end; its exit code, -1 when it did not finish.
  int RunBrowser(const QProcessEnvironment& environment, const QStringList& arguments, QString& output) {
    QProcess browser;
    browser.setProcessEnvironment(environment);
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.start(chromium, arguments);
    const bool finished = browser.waitForFinished(120000);
    EXPECT_TRUE(finished) << "chromium did not finish";
    output = QString::fromLocal8Bit(browser.readAll());
    return finished && browser.exitStatus() == QProcess::NormalExit ? browser.exitCode() : -1;
  }

  std::string fonts;
  QString chromium;
  QTemporaryDir folder;
};

const QColor kInk(0x20, 0x30, 0x90);
const QColor kGround(0xF0, 0xE8, 0xC0);
constexpr int kCell = 32;

// How far the screenshot's diagram is from the picture, cell by cell: the largest
// difference of a cell's ink, after lining up the two by their ink's bounds.
double LargestCellDifference(const QImage& shot, const QImage& picture) {
  const QRect inShot = InkBounds(shot, kInk, kGround);
  const QRect inPicture = InkBounds(picture, kInk, kGround);
  if (inShot.isEmpty() || std::abs(inShot.width() - inPicture.width()) > 2 ||
      std::abs(inShot.height() - inPicture.height()) > 2) {
    return 1;
  }
  const QPoint offset = inShot.topLeft() - inPicture.topLeft();
  double largest = 0;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      const int left = column * kCell;
      const int top = row * kCell;
      const double expected = Mean(CellCoverage(picture, left, top, kCell, kInk, kGround));
      const double shown =
          Mean(CellCoverage(shot, left + offset.x(), top + offset.y(), kCell, kInk, kGround));
      largest = std::max(largest, std::abs(expected - shown));
    }
  }
  return largest;
}

TEST_F(BrowserTest, SelfContainedPageShowsTheDiagramWithoutTheFontInstalled) {
  for (const char* file : {"MERIFONT.TTF", "LUCEFONT.TTF"}) {
    const std::vector<std::string> common = {"--font-dir",    fonts,
                                             "--font",        file,
                                             "--fen",         kEveryPieceFen,
                                             "--coordinates", "font",
                                             "--square",      std::to_string(kCell),
                                             "--foreground",  kInk.name().toStdString(),
                                             "--background",  kGround.name().toStdString()};
    auto convert = [&](std::vector<std::string> more) {
      more.insert(more.begin(), common.begin(), common.end());
      const ConvertRun run = RunConverter(more);
      EXPECT_EQ(run.status, 0) << run.err;
    };
    convert({"-o", Path("board.png")});
    convert({"--self-contained", "-o", Path("self.htm")});
    convert({"-o", Path("plain.htm")});  // the editor's page, which only names the font

    const QImage picture(QString::fromStdString(Path("board.png")));
    ASSERT_EQ(picture.size(), QSize(10 * kCell, 10 * kCell));
    const QImage shown = Screenshot(Path("self.htm"), Path("self.png"));
    ASSERT_FALSE(shown.isNull()) << file;
    EXPECT_LT(LargestCellDifference(shown, picture), 0.06) << file;

    // The same browser does not have the font: the page that only names it shows
    // letters, not the diagram.
    const QImage named = Screenshot(Path("plain.htm"), Path("plain.png"));
    ASSERT_FALSE(named.isNull()) << file;
    EXPECT_GT(LargestCellDifference(named, picture), 0.2) << file;
  }
}

// The SVG needs no font at all: the browser draws its outlines as the PNG shows them.
TEST_F(BrowserTest, SvgShowsThePicture) {
  for (const char* file : {"MERIFONT.TTF", "LUCEFONT.TTF"}) {
    const std::vector<std::string> common = {
        "--font-dir",   fonts, "--font", file, "--fen", kEveryPieceFen, "--coordinates", "font",
        "--square",     std::to_string(kCell), "--foreground", kInk.name().toStdString(),
        "--background", kGround.name().toStdString()};
    for (const char* output : {"board.png", "board.svg"}) {
      std::vector<std::string> arguments = common;
      arguments.insert(arguments.end(), {"-o", Path(output)});
      const ConvertRun run = RunConverter(arguments);
      ASSERT_EQ(run.status, 0) << run.err;
    }
    const QImage picture(QString::fromStdString(Path("board.png")));
    const QImage shown = Screenshot(Path("board.svg"), Path("svg.png"));
    ASSERT_FALSE(shown.isNull()) << file;
    EXPECT_LT(LargestCellDifference(shown, picture), 0.06) << file;
  }
}

}  // namespace

// librsvg, which the desktop's image viewers and converters draw SVG with, shows the
// picture too, so the SVG 2 references (plain href) are read there as well.
TEST(LibrsvgTest, SvgShowsThePicture) {
  const std::string fonts = TestFontFolder();
  if (fonts.empty()) {
    GTEST_SKIP() << kNoTestFonts;
  }
  const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
  ASSERT_FALSE(rsvg.isEmpty())
      << "rsvg-convert is not installed; scripts/setup installs Debian's librsvg2-bin";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  auto path = [&folder](const char* name) { return folder.filePath(name).toStdString(); };
  for (const char* file : {"MERIFONT.TTF", "LUCEFONT.TTF"}) {
    for (const char* output : {"board.png", "board.svg"}) {
      const ConvertRun run = RunConverter(
          {"--font-dir", fonts, "--font", file, "--fen", kEveryPieceFen, "--coordinates", "font",
           "--square", std::to_string(kCell), "--foreground", kInk.name().toStdString(),
           "--background", kGround.name().toStdString(), "-o", path(output)});
      ASSERT_EQ(run.status, 0) << run.err;
    }
    QProcess drawing;
    drawing.setProcessChannelMode(QProcess::MergedChannels);
    drawing.start(rsvg, {QString::fromStdString(path("board.svg")), "-o",
                         QString::fromStdString(path("shown.png"))});
    ASSERT_TRUE(drawing.waitForFinished(60000)) << "rsvg-convert did not finish";
    ASSERT_EQ(drawing.exitCode(), 0) << drawing.readAll().toStdString();
    const QImage shown(QString::fromStdString(path("shown.png")));
    ASSERT_EQ(shown.size(), QSize(10 * kCell, 10 * kCell)) << file;
    const QImage picture(QString::fromStdString(path("board.png")));
    // Drawn without a browser's screen, it comes out closer than a screenshot.
    EXPECT_LT(LargestCellDifference(shown, picture), 0.02) << file;
  }
}
