// The converter's drawing part on Qt's GUI module: fonts, pictures, pages, worksheets.
#include "convert/qt_drawing.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>

#include "convert/caption_warnings.h"
#include "convert/converter.h"
#include "convert/self_contained_page.h"
#include "platform/process_threads.h"
#include "render/caption_layout.h"
#include "render/chess_font.h"
#include "render/diagram.h"
#include "render/png_encoder.h"
#include "render/worksheet.h"

namespace {

DiagramColours ColoursOf(const RunColours& colours) {
  const Colour fore = colours.foreground;
  const Colour back = colours.background;
  return {QColor(RedOf(fore), GreenOf(fore), BlueOf(fore)),
          QColor(RedOf(back), GreenOf(back), BlueOf(back))};
}

SheetLayout LayoutOf(const SheetOptions& options) {
  SheetLayout layout;
  // The key page lists the best moves as they are, and the moves to avoid after "not".
  const std::vector<std::string>& answers = options.answerOf;
  const bool any =
      std::any_of(answers.begin(), answers.end(), [](const std::string& a) { return !a.empty(); });
  if (options.answers && any) {
    for (const std::string& answer : answers) {
      const bool avoid = answer.rfind("am ", 0) == 0;
      const std::string moves = answer.size() > 3 ? answer.substr(3) : std::string();
      layout.answers.push_back(QString::fromStdString(avoid ? "not " + moves : moves));
    }
  }
  layout.grid = SheetGridFor(options.perPage).value_or(kSheetGrids[3]);
  layout.page = PageSizeOf(options.paper);
  layout.title = CaptionText(options.title);
  return layout;
}

class QtDrawingFont final : public DrawingFont {
 public:
  std::string Family() const override { return font_.Family(); }
  void SetCellSize(int pixels) override { font_.SetCellSize(pixels); }

  void PreparePictures(const RunColours& colours,
                       const std::vector<std::string>& firstLines) const override {
    if (!cells_) cells_ = std::make_unique<GlyphCells>(font_, ColoursOf(colours), firstLines);
  }

  std::string Png(const std::vector<std::string>& lines, const DiagramView& view,
                  const BoardAnnotations& annotations) const override {
    return EncodePng(cells_->Render(lines, view, annotations));
  }

  std::string Svg(const std::vector<std::string>& lines, const GlyphTable& glyphs,
                  const RunColours& colours, const DiagramView& view,
                  const BoardAnnotations& annotations) const override {
    return DiagramSvg(lines, font_, glyphs, ColoursOf(colours), view, annotations);
  }

  std::string SelfContainedPage(const std::string& face, const Settings& settings, int square,
                                const std::vector<std::string>& lines) const override {
    return FormatSelfContainedPage(face, font_.Data(), font_.Layout(), settings, square, lines);
  }

  Status Worksheet(const SheetDiagramSource& diagrams, DiagramCellCount cells,
                   const SheetOptions& options, const RunColours& colours, int fd,
                   std::size_t threads) const override {
    QFile file;
    if (!file.open(fd, QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
      return Status::Fail("a scratch file for the worksheet: " + file.errorString().toStdString());
    const DiagramColours ink = ColoursOf(colours);
    std::call_once(sheetFontMade_, [this] { sheetFont_ = std::make_unique<WorksheetFont>(font_); });
    const Status written = WorksheetPdf(*sheetFont_, diagrams, QSize(cells.columns, cells.rows),
                                        LayoutOf(options), {ink.foreground, ink.background}, file, threads);
    if (written.ok() && !file.flush())
      return Status::Fail("the PDF file could not be written: " + file.errorString().toStdString());
    return written;
  }

  ChessFont font_;

 private:
  mutable std::unique_ptr<GlyphCells> cells_;
  mutable std::once_flag sheetFontMade_;
  mutable std::unique_ptr<WorksheetFont> sheetFont_;  // lent while the font is held
};

// The program reports its own failures; the toolkit's notes (a missing runtime folder
// and the like) would only clutter them.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s: %s\n", kConvertProgram, qPrintable(message));
}

class QtDrawing final : public ConverterDrawing {
 public:
  std::unique_ptr<ToolkitApplication> StartForWorksheets() const override {
    if (QGuiApplication::instance() != nullptr) return nullptr;
    // Worksheets are drawn off screen: no display is needed, nor used when there is one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The PDF writer puts a document's fonts in the order of a hash table, which the
    // toolkit seeds anew in every process: with one seed for every run, the same
    // worksheet comes out the same byte for byte. The tables of a worksheet run hold
    // fonts and glyphs, some thousands at most, so no input can crowd one of them.
    QHashSeed::setDeterministicGlobalSeed();
    return std::make_unique<Application>();
  }

  Status LoadFont(const std::string& path, std::unique_ptr<DrawingFont>& font) const override {
    auto read = std::make_unique<QtDrawingFont>();
    if (Status status = ChessFont::Load(path, read->font_); !status.ok()) return status;
    font = std::move(read);
    return Status::Ok();
  }

  std::vector<std::string> UndrawableWarnings(const std::string& text,
                                              const std::string& what) const override {
    return ::UndrawableWarnings(text, what);
  }

  void EndToolkitThreads() const override {
    // Without an application object nothing else ends them before the program exits.
    if (QCoreApplication::closingDown()) return;
    QThreadPool::globalInstance()->waitForDone();
    // The pool lets its threads go once their work is done, and the system takes a
    // moment more to end them.
    AwaitThreadsNamedGone("Thread (pooled)", std::chrono::seconds(1));
  }

 private:
  // The toolkit sees only the program's name, so that no argument is taken as one of
  // its own options.
  class Application final : public ToolkitApplication {
   public:
    // The font database reads the system's fonts the first time a text is measured,
    // some milliseconds that every worksheet waits for: read here on a thread of its
    // own while the inputs are read, for the first caption of the run to find them.
    Application()
        : application_(argc_, argv_),
          fontsRead_([] { static_cast<void>(::UndrawableWarnings("1.", "the caption")); }) {}

   private:
    static inline char name_[] = "velmoran-convert";
    static inline int argc_ = 1;
    static inline char* argv_[] = {name_, nullptr};
    QGuiApplication application_;
    std::jthread fontsRead_;  // joined before the application goes
  };
};

}  // namespace

const ConverterDrawing& LinkedDrawing() {
  static const QtDrawing drawing;
  return drawing;
}

void QuietToolkitMessages() { qInstallMessageHandler(QuietMessages); }

int RunConvert(const std::vector<std::string>& arguments, EnvironmentBlock environment,
               std::ostream& out, std::ostream& err) {
  const DrawingSource linked = [](const ConverterDrawing*& drawing) {
    drawing = &LinkedDrawing();
    return Status::Ok();
  };
  return RunConvert(arguments, environment, linked, out, err);
}
