// Tests of PDF worksheets and text diagrams written by the converter. The PDF files are
// read back with poppler's tools (pdfinfo, pdffonts, pdftotext, pdftoppm); without them
// the PDF tests are skipped.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert_image_support.h"
#include "convert_test_support.h"
#include "render/chess_font.h"
#include "render/diagram.h"
#include "render/diagram_pages.h"
#include "render/worksheet.h"

namespace {

// What a tool printed on standard output; empty when it failed.
std::string ToolOutput(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput().toStdString();
}

bool HavePoppler() {
  for (const char* tool : {"pdfinfo", "pdffonts", "pdftotext", "pdftoppm"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
  }
  return true;
}

#define REQUIRE_POPPLER()                                                                    \
  if (!HavePoppler()) {                                                                      \
    GTEST_SKIP() << "poppler-utils (pdfinfo, pdffonts, pdftotext, pdftoppm) is not installed"; \
  }

// The value of a field of pdfinfo: "Pages", "Page size".
std::string PdfInfo(const std::string& pdf, const std::string& field) {
  const std::string info = ToolOutput("pdfinfo", {QString::fromStdString(pdf)});
  const std::size_t at = info.find("\n" + field + ":");
  if (at == std::string::npos) return {};
  const std::size_t start = info.find_first_not_of(' ', at + field.size() + 2);
  return info.substr(start, info.find('\n', start) - start);
}

std::string PdfText(const std::string& pdf) {
  return ToolOutput("pdftotext", {QString::fromStdString(pdf), "-"});
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Twelve puzzles as a teacher might collect them: whole records with either side to
// move, one with a remark, one placement alone.
const std::vector<std::string> kPuzzles = {
    "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1 ; White mates in one",
    "8/8/8/4k3/8/8/4P3/4K3 b - - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "8/8/8/8/8/5k2/8/5K1R",
    "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
    "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1",
    "7k/8/8/8/8/8/8/K5Q1 w - - 0 1",
    "7k/8/8/8/8/8/8/K6Q b - - 0 1",
    "8/p7/8/8/8/8/7P/k6K w - - 0 1",
    "8/p7/8/8/8/8/7P/k6K b - - 0 1",
    "3k4/8/3K4/8/8/8/8/R7 w - - 0 1",
    "3k4/8/3K4/8/8/8/8/R7 b - - 0 1 ; Black to move, and lose",
};

class WorksheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    std::string lines;
    for (const std::string& puzzle : kPuzzles) lines += puzzle + "\n";
    WriteBytes(Path("puzzles.fen"), lines);
  }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  ConvertRun Run(std::vector<std::string> arguments, const std::vector<std::string>& environment = {}) {
    arguments.insert(arguments.begin(), {"--font-dir", Path("no-fonts")});
    return RunConverter(arguments, environment);
  }

  QTemporaryDir folder;
};

TEST_F(WorksheetTest, TwelvePuzzlesMakeATwoPageA4WorksheetWithTheFontEmbedded) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  const ConvertRun run = Run({"--to", "pdf", "--page", "a4", "--title", "Endings, week 3",
                              "--font-file", fonts + "/MERIFONT.TTF", Path("puzzles.fen")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pdf = Path("puzzles.pdf");
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");

  // The chess font is in the file, as text: emb "yes".
  const std::string fontsUsed = ToolOutput("pdffonts", {QString::fromStdString(pdf)});
  const std::size_t merida = fontsUsed.find("ChessMerida");
  ASSERT_NE(merida, std::string::npos) << fontsUsed;
  const std::string row = fontsUsed.substr(merida, fontsUsed.find('\n', merida) - merida);
  EXPECT_NE(row.find(" yes "), std::string::npos) << row;

  const std::string text = PdfText(pdf);
  EXPECT_EQ(Count(text, "Endings, week 3"), 2u) << text;
  EXPECT_NE(text.find("1. White mates in one"), std::string::npos) << text;
  EXPECT_NE(text.find("2. Black to move"), std::string::npos) << text;
  EXPECT_NE(text.find("3. White to move"), std::string::npos) << text;
  EXPECT_NE(text.find("12. Black to move, and lose"), std::string::npos) << text;
  // Eleven captions say who moves; the placement alone (4) has White to move.
  EXPECT_EQ(Count(text, " to move"), 11u) << text;
  EXPECT_NE(text.find("4. White to move"), std::string::npos) << text;
  // The board text itself, as the font's characters: the first diagram's top rank.
  EXPECT_NE(text.find("$*+*+*+l+%"), std::string::npos) << text;
}

TEST_F(WorksheetTest, DiagramsPerPageAndPaper) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  struct Row {
    std::vector<std::string> options;
    std::vector<std::string> environment;
    const char* pages;
    const char* size;
  };
  const char* const a4 = "595 x 842 pts (A4)";
  const char* const letter = "612 x 792 pts (letter)";
  const Row rows[] = {
      {{"--per-page", "1"}, {}, "12", a4},
      {{"--per-page", "2"}, {}, "6", a4},
      {{"--per-page=4"}, {}, "3", a4},
      {{}, {}, "2", a4},
      {{"--per-page", "9"}, {}, "2", a4},
      {{"--per-page", "12", "--page", "letter"}, {}, "1", letter},
      {{}, {"LANG=en_US.UTF-8"}, "2", letter},
      {{}, {"LANG=en_US.UTF-8", "LC_PAPER=de_DE.UTF-8"}, "2", a4},
      {{"--page", "A4"}, {"LC_ALL=en_CA.UTF-8"}, "2", a4},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments = {"--to", "pdf", "--font-file", fonts + "/LUCEFONT.TTF",
                                          Path("puzzles.fen")};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    const ConvertRun run = Run(arguments, row.environment);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string shown = ::testing::PrintToString(row.options) + " " +
                              ::testing::PrintToString(row.environment);
    EXPECT_EQ(PdfInfo(Path("puzzles.pdf"), "Pages"), row.pages) << shown;
    EXPECT_EQ(PdfInfo(Path("puzzles.pdf"), "Page size"), row.size) << shown;
  }
}

// A page of one diagram, rendered at 72 dots per inch, shows in each cell what the PNG
// of the same diagram shows at as many pixels per cell as the page has points.
// Upright and from Black's side with the side-to-move marker beside the board.
TEST_F(WorksheetTest, ARenderedPageMatchesThePngCellByCell) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  const std::string font = fonts + "/MERIFONT.TTF";
  const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 3";
  SheetLayout layout;
  layout.grid = *SheetGridFor(1);
  layout.page = QPageSize(QPageSize::A4);
  struct Case {
    std::vector<std::string> view;
    int columns;
  };
  for (const Case& c : {Case{{}, 10}, Case{{"--flip", "auto", "--side-to-move"}, 11}}) {
    const std::string name = std::to_string(c.columns);
    SCOPED_TRACE(name);
    // The marker's column is part of what the page's diagram is sized to.
    const int cell = SheetCellPoints(layout, {c.columns, 10});
    ASSERT_GT(cell, 20);
    std::vector<std::string> pdf = {"--fen", fen, "--font-file", font, "--per-page", "1", "--page",
                                    "a4", "--coordinates", "font", "-o", Path(name + ".pdf")};
    std::vector<std::string> png = {"--fen", fen, "--font-file", font, "--square", std::to_string(cell),
                                    "--coordinates", "font", "-o", Path(name + ".png")};
    pdf.insert(pdf.end(), c.view.begin(), c.view.end());
    png.insert(png.end(), c.view.begin(), c.view.end());
    ConvertRun run = Run(pdf);
    ASSERT_EQ(run.status, 0) << run.err;
    run = Run(png);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(ToolOutput("pdftoppm", {"-r", "72", "-png", "-singlefile",
                                         QString::fromStdString(Path(name + ".pdf")),
                                         QString::fromStdString(Path(name + "-page"))})
                     .empty() &&
                 !Exists(Path(name + "-page.png")));
    QImage page(QString::fromStdString(Path(name + "-page.png")));
    ASSERT_FALSE(page.isNull());
    const QImage picture(QString::fromStdString(Path(name + ".png")));
    ASSERT_EQ(picture.size(), QSize(c.columns * cell, 10 * cell));

    // The diagram without the caption under it: the page down to the board's lower edge,
    // found from where the picture's ink begins in its board.
    const int boardTop = InkBounds(page, Qt::black, Qt::white).top() -
                         InkBounds(picture, Qt::black, Qt::white).top();
    const QImage board = page.copy(0, 0, page.width(), boardTop + 10 * cell);
    EXPECT_LT(LargestCellDifference(board, picture, cell, 10, c.columns, Qt::black, Qt::white),
              0.06);
  }
}

TEST_F(WorksheetTest, AllFenPositionsGoIntoOneWorksheet) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  const ConvertRun run = Run({"--to", "pdf", "--font-file", fonts + "/MERIFONT.TTF", "--per-page",
                              "1", "-d", Path("out"), "--fen", kStartFen, "--fen",
                              "8/8/8/4k3/8/8/4P3/4K3 b - - 0 1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(PdfInfo(Path("out/position.pdf"), "Pages"), "2");
  const std::string text = PdfText(Path("out/position.pdf"));
  EXPECT_NE(text.find("2. Black to move"), std::string::npos) << text;
}

// A position that cannot be read keeps its file's worksheet from being written, as the
// numbers of the others would be wrong; the other inputs are converted. The messages
// keep the order of the lines, the warnings of the positions before it first.
TEST_F(WorksheetTest, AnUnreadablePositionWritesNoWorksheetOfItsFile) {
  REQUIRE_TEST_FONTS(fonts);
  WriteBytes(Path("bad.fen"), "; from the club's archive\n" + std::string(kStartFen) +
                                 "\n8/8/8/4k3/8/8/8/8\n8/8/8/8/8/8/8/7X\n\n8/8/8/8/8/8/8/8\n");
  const ConvertRun run = Run({"--to", "pdf", "--font-file", fonts + "/MERIFONT.TTF",
                              Path("bad.fen"), Path("puzzles.fen")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velmoran-convert: " + Path("bad.fen") + ":3: warning: White has no king\n" +
                         "velmoran-convert: " + Path("bad.fen") +
                         ":4: Rank 1: 'X' is not a piece letter\n"
                         "velmoran-convert: " + Path("bad.fen") + ":6: warning: White has no king\n" +
                         "velmoran-convert: " + Path("bad.fen") + ":6: warning: Black has no king\n" +
                         "velmoran-convert: " + Path("bad.fen") +
                         ": no worksheet is written: 1 of its 4 positions could not be read\n");
  EXPECT_FALSE(Exists(Path("bad.pdf")));
  EXPECT_TRUE(Exists(Path("puzzles.pdf")));
}

// A board file holds no side to move: White's, or the one --side gives the whole run.
TEST_F(WorksheetTest, ABoardFileIsCaptionedWithTheSideTheRunGivesIt) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  const std::string board = std::string(VELMORAN_FIXTURES) + "/files/double_coords.brd";
  ConvertRun run = Run({"--to", "pdf", "--font-file", fonts + "/MERIFONT.TTF", "-o",
                        Path("white.pdf"), board});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(PdfText(Path("white.pdf")).find("1. White to move"), std::string::npos);
  run = Run({"--to", "pdf", "--side", "b", "--font-file", fonts + "/MERIFONT.TTF", "-o",
             Path("black.pdf"), board});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = PdfText(Path("black.pdf"));
  EXPECT_NE(text.find("1. Black to move"), std::string::npos) << text;
  EXPECT_EQ(text.find("White to move"), std::string::npos) << text;
}

TEST_F(WorksheetTest, TextDiagramsNeedNoFont) {
  const ConvertRun run =
      Run({"--to", "txt", "-d", Path("out"), "--fen", "8/8/8/4k3/8/8/4P3/4K3 b - - 0 1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Path("out/position.txt")),
            "8 · ░ · ░ · ░ · ░\n"
            "7 ░ · ░ · ░ · ░ ·\n"
            "6 · ░ · ░ · ░ · ░\n"
            "5 ░ · ░ · ♚ · ░ ·\n"
            "4 · ░ · ░ · ░ · ░\n"
            "3 ░ · ░ · ░ · ░ ·\n"
            "2 · ░ · ░ ♙ ░ · ░\n"
            "1 ░ · ░ · ♔ · ░ ·\n"
            "  a b c d e f g h\n");
}

}  // namespace

namespace {

TEST_F(WorksheetTest, ArrowsAndMarksAreDrawnAndTheirCommandsLeftOutOfTheCaption) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  const std::string font = fonts + "/MERIFONT.TTF";
  const std::string board = "8/8/8/8/8/8/8/8 w - - 0 1";
  ConvertRun run = Run({"--fen", board + " ; Mate in two", "--font-file", font, "--per-page", "1",
                        "--page", "a4", "-o", Path("plain.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The board's place on the page, from where its ink begins in a picture of it.
  SheetLayout layout;
  layout.grid = *SheetGridFor(1);
  layout.page = QPageSize(QPageSize::A4);
  const int cell = SheetCellPoints(layout, {10, 10});
  run = Run({"--fen", board, "--font-file", font, "--square", std::to_string(cell), "-o",
             Path("board.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage picture(QString::fromStdString(Path("board.png")));
  run = Run({"--fen", board + " ; Mate in two [%csl Rh1]", "--font-file", font, "--per-page", "1",
             "--page", "a4", "--arrow", "a1h8:#c00000", "-o", Path("arrow.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(PdfText(Path("arrow.pdf")).find("1. Mate in two"), std::string::npos);
  EXPECT_EQ(PdfText(Path("arrow.pdf")).find("%cs"), std::string::npos);

  for (const char* name : {"plain", "arrow"}) {
    ASSERT_FALSE(ToolOutput("pdftoppm", {"-r", "72", "-png", "-singlefile",
                                         QString::fromStdString(Path(name + std::string(".pdf"))),
                                         QString::fromStdString(Path(name))})
                     .empty() &&
                 !Exists(Path(name + std::string(".png"))));
  }
  const QImage plain(QString::fromStdString(Path("plain.png")));
  const QImage arrowed(QString::fromStdString(Path("arrow.png")));
  ASSERT_EQ(plain.size(), arrowed.size());
  // What the arrow and the mark add to the diagram: red, and along the board's diagonal
  // from a1 (lower left) to h8, save the mark of h1.
  const QPoint offset = InkBounds(plain, Qt::black, Qt::white).topLeft() -
                       InkBounds(picture, Qt::black, Qt::white).topLeft();
  const QRect diagram(offset, QSize(10 * cell, 10 * cell));
  const QPointF a1(diagram.left() + 1.5 * cell, diagram.top() + 8.5 * cell);
  const QRectF h1(diagram.left() + 8 * cell, diagram.top() + 8 * cell, cell, cell);
  int onLine = 0;
  int far = 0;
  for (int y = diagram.top(); y <= diagram.bottom(); ++y) {
    for (int x = diagram.left(); x <= diagram.right(); ++x) {
      const QRgb was = plain.pixel(x, y);
      const QRgb now = arrowed.pixel(x, y);
      if (std::abs(qRed(was) - qRed(now)) + std::abs(qGreen(was) - qGreen(now)) +
              std::abs(qBlue(was) - qBlue(now)) <= 24)
        continue;
      const QPointF point(x + 0.5, y + 0.5);
      if (h1.adjusted(-1, -1, 1, 1).contains(point)) continue;
      // Distance from the line through a1 and h8 (a diagonal: |dx + dy| / sqrt 2).
      const qreal off = std::abs((point.x() - a1.x()) + (point.y() - a1.y())) / std::sqrt(2.0);
      if (off > 0.3 * cell + 2) {
        ++far;
      } else {
        ++onLine;
        EXPECT_GE(qRed(now), std::max(qGreen(now), qBlue(now))) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(far, 0);
  EXPECT_GT(onLine, static_cast<int>(7 * cell * cell * 0.15));
  const QRgb ring = arrowed.pixel(QPointF(h1.center().x(), h1.bottom() - 1).toPoint());
  EXPECT_GT(qRed(ring), qGreen(ring) + 60);

  // A remark of commands alone leaves the caption to the side to move.
  run = Run({"--fen", board + " ; [%cal Ge2e4]", "--font-file", font, "-o", Path("only.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(PdfText(Path("only.pdf")).find("1. White to move"), std::string::npos);
}

}  // namespace

namespace {

// The document's text with its line breaks and runs of blanks folded into single spaces,
// as a reader copying a wrapped caption would put it together.
std::string FoldedText(const std::string& text) {
  std::string folded;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\f' || c == '\r';
    if (blank && (folded.empty() || folded.back() == ' ')) continue;
    folded += blank ? ' ' : c;
  }
  return folded;
}

// The words pdftotext finds on the first page with their left edges, in points.
std::vector<std::pair<std::string, double>> WordsWithPlaces(const std::string& pdf) {
  const std::string html = ToolOutput("pdftotext", {"-bbox", "-f", "1", "-l", "1",
                                                    QString::fromStdString(pdf), "-"});
  std::vector<std::pair<std::string, double>> words;
  for (std::size_t at = html.find("<word"); at != std::string::npos; at = html.find("<word", at + 1)) {
    const std::size_t x = html.find("xMin=\"", at);
    const std::size_t text = html.find('>', at);
    const std::size_t end = html.find("</word>", text);
    if (x == std::string::npos || text == std::string::npos || end == std::string::npos) break;
    words.emplace_back(html.substr(text + 1, end - text - 1), std::stod(html.substr(x + 6)));
  }
  return words;
}

}  // namespace

// Long captions wrap into the room under their diagram and shrink before anything is cut;
// what is cut stays in the document's text, and the ellipsis is no character of it.
TEST_F(WorksheetTest, LongCaptionsWrapAndKeepTheirWholeText) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  const std::string german = "Schwarz setzt in zwei Z\xC3\xBCgen matt, obwohl Wei\xC3\x9F am Zug ist";
  std::string endless;
  for (int i = 0; i < 60; ++i) endless += "word" + std::to_string(i) + " ";
  endless.pop_back();
  WriteBytes(Path("long.fen"), "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1 ; " + german + "\n" +
                                   "8/8/8/4k3/8/8/4P3/4K3 b - - 0 1 ; " + endless + "\n");
  for (const char* perPage : {"4", "6", "9", "12"}) {
    const ConvertRun run = Run({"--to", "pdf", "--per-page", perPage, "--font-file",
                                fonts + "/MERIFONT.TTF", Path("long.fen")});
    ASSERT_EQ(run.status, 0) << run.err;
    // In the order the page draws its text: diagrams side by side do not interleave.
    const std::string text =
        FoldedText(ToolOutput("pdftotext", {"-raw", QString::fromStdString(Path("long.pdf")), "-"}));
    EXPECT_NE(text.find("1. " + german), std::string::npos) << perPage << ": " << text;
    EXPECT_NE(text.find("2. " + endless), std::string::npos) << perPage << ": " << text;
    EXPECT_EQ(text.find("\xE2\x80\xA6"), std::string::npos) << perPage << ": " << text;
  }
}

// A caption and a title read back with the letters they were written with (no ligature
// characters), their line breaks as spaces, and every embedded font named as the subset it is.
TEST_F(WorksheetTest, TextExtractsAsWrittenAndFontsAreNamedAsSubsets) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  WriteBytes(Path("words.fen"), "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1 ; The first official flow\n");
  const ConvertRun run = Run({"--to", "pdf", "--title", "Office\nfiles\r\nof affliction",
                              "--font-file", fonts + "/MERIFONT.TTF", Path("words.fen")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = FoldedText(PdfText(Path("words.pdf")));
  EXPECT_NE(text.find("1. The first official flow"), std::string::npos) << text;
  EXPECT_NE(text.find("Office files of affliction"), std::string::npos) << text;
  for (const char* ligature : {"\xEF\xAC\x80", "\xEF\xAC\x81", "\xEF\xAC\x82", "\xEF\xAC\x83",
                               "\xEF\xAC\x84"}) {
    EXPECT_EQ(text.find(ligature), std::string::npos) << text;
  }

  // pdffonts: name, type, encoding, then "emb sub uni"; the name carries the tag.
  const std::string table = ToolOutput("pdffonts", {QString::fromStdString(Path("words.pdf"))});
  std::istringstream rows(table);
  std::string row;
  std::getline(rows, row);
  std::getline(rows, row);
  int fontsSeen = 0;
  while (std::getline(rows, row)) {
    if (row.empty()) continue;
    ++fontsSeen;
    EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << row;
    EXPECT_EQ(row.find('+'), 6u) << row;
  }
  EXPECT_EQ(fontsSeen, 3) << table;  // the chess font, the caption's and the title's
  // The document still opens and draws after the names were mended.
  EXPECT_EQ(PdfInfo(Path("words.pdf"), "Pages"), "1");
}

// Characters of other scripts are drawn in any installed font that has them; one that no
// font has is named in a warning, and the worksheet is written all the same.
TEST_F(WorksheetTest, CaptionsFallBackToAnyFontAndNameWhatNoneHas) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  WriteBytes(Path("scripts.fen"),
             "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1 ; \xE7\x99\xBD\xE6\x96\xB9\xE8\x83\x9C\n"
             "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1 ; Unassigned \xCD\xB8 here\n");
  const ConvertRun run = Run({"--to", "pdf", "--font-file", fonts + "/MERIFONT.TTF",
                              Path("scripts.fen")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = FoldedText(PdfText(Path("scripts.pdf")));
  EXPECT_NE(text.find("1. \xE7\x99\xBD\xE6\x96\xB9\xE8\x83\x9C"), std::string::npos) << text;
  EXPECT_NE(run.err.find("scripts.fen:2: warning: no installed font has the character U+0378"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Count(run.err, "warning: no installed font"), 1u) << run.err;
}

// A caption in a right-to-left script keeps its number where its reader starts: at the right.
TEST_F(WorksheetTest, RightToLeftCaptionsStartAtTheRight) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  WriteBytes(Path("rtl.fen"), "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1 ; \xD7\xA9\xD7\x97\xD7\x95\xD7\xA8 "
                              "\xD7\x9E\xD7\xA0\xD7\xA6\xD7\x97\n");
  const ConvertRun run = Run({"--to", "pdf", "--font-file", fonts + "/MERIFONT.TTF", Path("rtl.fen")});
  ASSERT_EQ(run.status, 0) << run.err;
  double number = -1;
  double word = -1;
  for (const auto& [text, left] : WordsWithPlaces(Path("rtl.pdf"))) {
    if (text == "1." || text == ".1" || text == "1") number = left;
    if (text.rfind("\xD7", 0) == 0) word = word < 0 ? left : std::max(word, left);
  }
  ASSERT_GE(number, 0);
  ASSERT_GE(word, 0);
  EXPECT_GT(number, word);
}

// A worksheet of more diagrams than a part of its document holds is drawn in parts and
// reads as one document, the same on one thread as on several: one page tree, the
// diagrams numbered on from part to part, the key page last, and every part's fonts
// named apart.
TEST_F(WorksheetTest, ALongWorksheetReadsAsOneDocumentOnAnyNumberOfThreads) {
  REQUIRE_POPPLER();
  REQUIRE_TEST_FONTS(fonts);
  const std::size_t count = 2 * DiagramsPerPart(6) + 4;
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) {
    // Now and then a position without a white king, for warnings among the diagrams.
    const std::string& puzzle = i % 97 == 0 ? std::string("8/8/8/4k3/8/8/8/8 w - - 0 1")
                                            : kPuzzles[i % kPuzzles.size()];
    lines += puzzle.substr(0, puzzle.find(" ;")) + " ; Diagram " + std::to_string(i + 1) + " [%bm Qg6]\n";
  }
  WriteBytes(Path("long.fen"), lines);
  std::string sheets[2];
  std::string messages[2];
  for (const int threads : {1, 3}) {
    const std::string folderName = "j" + std::to_string(threads);
    const ConvertRun run = Run({"--to", "pdf", "--answers", "--font-file", fonts + "/MERIFONT.TTF",
                                "-j" + std::to_string(threads), "-d", Path(folderName), Path("long.fen")});
    ASSERT_EQ(run.status, 0) << run.err;
    sheets[threads == 1 ? 0 : 1] = ReadBytes(Path(folderName + "/long.pdf"));
    messages[threads == 1 ? 0 : 1] = run.err;
  }
  for (std::string& sheet : sheets) sheet.erase(sheet.find("/CreationDate ("), 40);
  EXPECT_TRUE(sheets[0] == sheets[1]) << "one thread and three write different bytes";
  EXPECT_EQ(messages[1], messages[0]);
  EXPECT_NE(messages[0].find("long.fen:1456: warning: White has no king"), std::string::npos) << messages[0];

  const std::string pdf = Path("j3/long.pdf");
  const int pages = std::stoi(PdfInfo(pdf, "Pages"));
  const int diagramPages = static_cast<int>((count + 5) / 6);
  ASSERT_GT(pages, diagramPages);
  const std::string text = FoldedText(PdfText(pdf));
  std::size_t at = 0;
  for (std::size_t number = 1; number <= count; ++number) {
    const std::string caption = std::to_string(number) + ". Diagram " + std::to_string(number) + " ";
    const std::size_t found = text.find(caption, at);
    ASSERT_NE(found, std::string::npos) << caption << "is missing or out of order";
    at = found + caption.size();
  }
  const std::string key = FoldedText(ToolOutput("pdftotext", {"-f", QString::number(diagramPages + 1),
                                                              QString::fromStdString(pdf), "-"}));
  EXPECT_EQ(key.rfind("Answers ", 0), 0u) << key.substr(0, 200);
  EXPECT_NE(key.find(" " + std::to_string(count) + ". Qg6"), std::string::npos);

  // pdffonts: a row a font, its name first. Each of the three parts has its own subset
  // of the chess font.
  std::istringstream rows(ToolOutput("pdffonts", {QString::fromStdString(pdf)}));
  std::string row;
  std::set<std::string> names;
  int chessFonts = 0;
  for (int skipped = 0; skipped < 2; ++skipped) std::getline(rows, row);
  while (std::getline(rows, row)) {
    if (row.empty()) continue;
    EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << row;
    EXPECT_TRUE(names.insert(row.substr(0, row.find(' '))).second) << row;
    if (row.find("+ChessMerida ") != std::string::npos) ++chessFonts;
  }
  EXPECT_EQ(chessFonts, 3);
}
