// Tests of the self-contained page, in headless Chromium too, and of the SVG there and
// in librsvg.
#include "convert/self_contained_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringDecoder>
#include <string>
#include <vector>

#include "board/glyphs.h"
#include "convert_image_support.h"
#include "convert_test_support.h"
#include "headless_chromium.h"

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

  // A family name read from a font file is text: no markup, no way out of the comment.
  const std::string named = FormatSelfContainedPage("Chess\"--><script>x('&')</script>", "",
                                                    FontLayout::Windows1252, settings, 32, lines);
  EXPECT_EQ(named.find("<script"), std::string::npos);
  const std::string commentEnd = ", which this page carries. -->";
  ASSERT_NE(named.find(commentEnd), std::string::npos);
  EXPECT_EQ(named.find("-->", named.find("<!-- The board in")), named.find(commentEnd) + commentEnd.size() - 3);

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
    chromium = FindChromium();
    ASSERT_FALSE(chromium.isEmpty()) << kNoChromium;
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
    QProcessEnvironment environment = ReaderEnvironment(QString::fromStdString(Path("home")));
    environment.insert("FONTCONFIG_FILE", QString::fromStdString(Path("home/fontconfig/fonts.conf")));
    QString error;
    const QImage image = ChromiumScreenshot(chromium, environment, QString::fromStdString(page),
                                            QString::fromStdString(shot), QSize(480, 420), error);
    EXPECT_FALSE(image.isNull()) << error.toStdString();
    return image;
  }

  std::string fonts;
  QString chromium;
  QTemporaryDir folder;
};

const QColor kInk(0x20, 0x30, 0x90);
const QColor kGround(0xF0, 0xE8, 0xC0);
constexpr int kCell = 32;

double LargestCellDifference(const QImage& shot, const QImage& picture) {
  return LargestCellDifference(shot, picture, kCell, 10, 10, kInk, kGround);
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
// picture too, its xlink references included.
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
