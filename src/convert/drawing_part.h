// What the converter asks of its drawing part: chess fonts read for drawing, pictures,
// self-contained pages and worksheets. The part stands on Qt's GUI module; the converter
// itself does not, so that a run which draws nothing loads none of the toolkit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/colour.h"
#include "base/status.h"
#include "board/annotations.h"
#include "board/diagram_view.h"
#include "board/glyphs.h"
#include "platform/paper_size.h"
#include "render/worksheet_plan.h"
#include "settings/settings.h"

// The ink of every output of a run.
struct RunColours {
  Colour foreground = kBlack;
  Colour background = kWhite;
};

// How a worksheet's pages are laid out, as the options set them.
struct SheetOptions {
  int perPage = kDefaultPerPage;
  PaperSize paper = PaperSize::A4;
  std::string title;                 // UTF-8, empty for none
  bool answers = false;              // a last page of the test positions' answers
  std::vector<std::string> answerOf;  // by diagram: "bm Qg6", "am Nf3" or empty
};

// A chess font read from its file, at the cell size of the run.
class DrawingFont {
 public:
  virtual ~DrawingFont() = default;

  virtual std::string Family() const = 0;
  virtual void SetCellSize(int pixels) = 0;

  // Pictures are drawn from the font's glyphs; the first lines of a batch of more than
  // one let them be copied from glyph cells. Called once, before the pictures, on the
  // thread that reads the inputs; the pictures may then be drawn on several threads.
  virtual void PreparePictures(const RunColours& colours,
                               const std::vector<std::string>& firstLines) const = 0;
  // The PNG file of the board text; empty when it could not be encoded.
  virtual std::string Png(const std::vector<std::string>& lines, const DiagramView& view,
                          const BoardAnnotations& annotations) const = 0;
  virtual std::string Svg(const std::vector<std::string>& lines, const GlyphTable& glyphs,
                          const RunColours& colours, const DiagramView& view,
                          const BoardAnnotations& annotations) const = 0;
  // The editor's page with the font inside it, drawn at square CSS pixels a cell.
  virtual std::string SelfContainedPage(const std::string& face, const Settings& settings,
                                        int square,
                                        const std::vector<std::string>& lines) const = 0;
  // The worksheet of the diagrams as a PDF document, written into the open, empty file
  // descriptor fd (which stays open); cells as CellsOfDiagram gives the largest of them.
  // A long one is drawn on up to `threads` threads, in the same bytes as on one.
  virtual Status Worksheet(const SheetDiagramSource& diagrams, DiagramCellCount cells,
                           const SheetOptions& options, const RunColours& colours, int fd,
                           std::size_t threads) const = 0;
};

// The toolkit's application, for as long as it is held.
class ToolkitApplication {
 public:
  virtual ~ToolkitApplication() = default;
};

class ConverterDrawing {
 public:
  virtual ~ConverterDrawing() = default;

  // Starts what worksheets need of the toolkit (its application and font database), on
  // the main thread before any worksheet; none when the program has it running already.
  virtual std::unique_ptr<ToolkitApplication> StartForWorksheets() const = 0;
  // Reads a font file; fails with the system's text, or when the file holds no chess
  // font that draws the board.
  virtual Status LoadFont(const std::string& path, std::unique_ptr<DrawingFont>& font) const = 0;
  // One warning for each character of the text (UTF-8) that no installed font has,
  // naming it and what holds it ("the caption", "the title").
  virtual std::vector<std::string> UndrawableWarnings(const std::string& text,
                                                      const std::string& what) const = 0;

  // Ends the threads the toolkit started to share out large fills, which otherwise wait
  // half a minute for more; called when a run is over.
  virtual void EndToolkitThreads() const = 0;
};

// The drawing part linked into the program, for the programs and tests that link it.
const ConverterDrawing& LinkedDrawing();

// The name of the function a loaded drawing part answers with, and its type.
inline constexpr const char* kDrawingPartEntry = "velmoran_converter_drawing";
using DrawingPartEntry = const ConverterDrawing* (*)();
