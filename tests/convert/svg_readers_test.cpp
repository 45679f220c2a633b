// Our SVG pictures in the programs people open them with: librsvg (the desktop's image
// viewers), Chromium and Inkscape, each compared with our PNG of the same diagram.
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <cctype>
#include <cmath>

#include "convert_image_support.h"
#include "convert_test_support.h"
#include "headless_chromium.h"

namespace {

constexpr int kCell = 32;

struct Diagram {
  const char* name;
  std::vector<std::string> options;
};

// Varied diagrams: both frames, coordinates or none, flipped, arrows, marks, the
// side-to-move marker, several fonts.
const std::vector<Diagram> kDiagrams = {
    {"start, font coordinates", {"--font", "MERIFONT.TTF", "--fen", kStartFen, "--coordinates", "font"}},
    {"every piece, single lines", {"--font", "LEIPFONT.TTF", "--fen", kEveryPieceFen, "--single-lines"}},
    {"flipped with coordinates",
     {"--font", "MOTIFONT.TTF", "--fen", kStartFen, "--coordinates", "font", "--flip"}},
    {"arrows and marks",
     {"--font", "MERIFONT.TTF", "--fen", kStartFen, "--arrow", "e2e4", "--arrow", "g1f3:#c00000",
      "--mark", "d5", "--mark", "e5:#2040c0"}},
    {"black to move, marker, flipped",
     {"--font", "LUCEFONT.TTF", "--fen", "6k1/5ppp/8/8/8/8/5PPP/3r2K1 b - - 0 1",
      "--side-to-move", "--flip", "auto", "--coordinates", "font"}},
    {"white to move, marker, colours",
     {"--font", "CASEFONT.TTF", "--fen", "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", "--side-to-move",
      "--foreground", "#203090", "--background", "#F0E8C0"}},
    {"line font, no coordinates", {"--font", "LINEFONT.TTF", "--fen", kEveryPieceFen, "--coordinates", "none"}},
    {"alpha font, arrows on single lines",
     {"--font", "MARRFONT.TTF", "--fen", kStartFen, "--single-lines", "--arrow", "b1c3"}},
};

void PrintTo(const Diagram& diagram, std::ostream* out) { *out << diagram.name; }

// The root mean square of the colour difference, each channel from 0 to 1.
double Rmse(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
        sum += (d / 255.0) * (d / 255.0);
    }
  }
  return std::sqrt(sum / (3.0 * a.width() * a.height()));
}

// What a program wrote when drawing the SVG into a PNG; empty when it failed.
QImage Drawn(const QString& program, const QStringList& arguments, const QString& output,
             const QProcessEnvironment& environment, std::string& error) {
  QProcess drawing;
  drawing.setProcessEnvironment(environment);
  drawing.setProcessChannelMode(QProcess::MergedChannels);
  drawing.start(program, arguments);
  if (!drawing.waitForFinished(120000) || drawing.exitCode() != 0) {
    error = drawing.readAll().toStdString();
    return {};
  }
  // Flattened onto white, as a viewer shows a picture.
  QImage image(output);
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter(&flat).drawImage(0, 0, image);
  return flat;
}

class SvgReadersTest : public ::testing::TestWithParam<Diagram> {};

TEST_P(SvgReadersTest, EveryReaderShowsWhatThePngShows) {
  REQUIRE_TEST_FONTS(fonts);
  const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
  const QString inkscape = QStandardPaths::findExecutable("inkscape");
  const QString chromium = FindChromium();
  ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert is not installed; scripts/setup installs librsvg2-bin";
  ASSERT_FALSE(inkscape.isEmpty()) << "inkscape is not installed; scripts/setup installs it";
  ASSERT_FALSE(chromium.isEmpty()) << kNoChromium;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  auto path = [&folder](const char* name) { return folder.filePath(name); };
  for (const char* output : {"board.png", "board.svg"}) {
    std::vector<std::string> arguments = {"--font-dir", fonts, "--square", std::to_string(kCell)};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    arguments.insert(arguments.end(), {"-o", path(output).toStdString()});
    const ConvertRun run = RunConverter(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const QImage picture(path("board.png"));
  ASSERT_FALSE(picture.isNull());
  const QProcessEnvironment reader = ReaderEnvironment(folder.path());

  std::string error;
  const QImage byRsvg = Drawn(rsvg, {path("board.svg"), "-o", path("rsvg.png")}, path("rsvg.png"),
                              reader, error);
  ASSERT_FALSE(byRsvg.isNull()) << error;
  EXPECT_LT(Rmse(byRsvg, picture), 0.05) << "librsvg";

  const QImage byInkscape =
      Drawn(inkscape, {"--export-type=png", "--export-filename=" + path("inkscape.png"), path("board.svg")},
            path("inkscape.png"), reader, error);
  ASSERT_FALSE(byInkscape.isNull()) << error;
  EXPECT_LT(Rmse(byInkscape, picture), 0.05) << "Inkscape";

  QString shotError;
  const QImage byChromium = ChromiumScreenshot(chromium, reader, path("board.svg"), path("chromium.png"),
                                               picture.size(), shotError);
  ASSERT_FALSE(byChromium.isNull()) << shotError.toStdString();
  EXPECT_LT(Rmse(byChromium.convertToFormat(QImage::Format_RGB32), picture), 0.06) << "Chromium";
}

INSTANTIATE_TEST_SUITE_P(Diagrams, SvgReadersTest, ::testing::ValuesIn(kDiagrams),
                         [](const ::testing::TestParamInfo<Diagram>& row) {
                           std::string name;
                           for (const char c : std::string(row.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
