// The converter's command-line options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/annotations.h"
#include "board/position.h"
#include "files/game_diagrams.h"
#include "platform/paper_size.h"
#include "settings/settings.h"

// The command line of velmoran-convert, read into one record before anything is
// converted, so that a mistyped option converts nothing.

enum class OutputFormat { Fen, Board, WebPage, Png, Svg, Pdf, Text };

enum class CommandAction { Convert, Help, ListFonts };

// Whether pictures and text diagrams show the board from Black's side: never, always
// (--flip), or when the FEN says Black is to move (--flip auto).
enum class FlipMode { Never, Always, WhenBlackToMove };

// --castling auto works the rights out from each placement; none and KQkq... set them.
struct CastlingChoice {
  bool fromPlacement = false;
  CastlingRights rights;
};

struct ConvertOptions {
  CommandAction action = CommandAction::Convert;
  std::optional<OutputFormat> format;  // --to, or the extension of -o
  std::string output;                  // -o: the one output's path
  std::string directory;               // -d: the folder the outputs go to
  std::vector<std::string> inputs;     // files, in the order given
  std::vector<std::string> fens;       // --fen positions, in the order given

  std::string font;      // --font: a catalogue face or file name
  std::string fontFile;  // --font-file: a font file of any name
  std::string fontDir;   // --font-dir: where the catalogue fonts are looked for
  int square = 32;       // --square: pixels per character cell
  int jobs = 0;           // -j: threads converting at once; 0 for one per processor
  bool selfContained = false;
  // PDF worksheets: diagrams to a page, the paper (the locale's unless given), the title.
  int perPage = 6;
  std::optional<PaperSize> page;
  std::string title;
  bool verbose = false;
  // --arrow and --mark, drawn in pictures and worksheets with those of each FEN remark.
  BoardAnnotations annotations;
  FlipMode flip = FlipMode::Never;
  bool sideToMove = false;  // --side-to-move: the marker beside the board, from the FEN
  // --side and --castling: the side to move and the castling rights of every position
  // of the run, whatever its input says; --strict: a position no game can reach is an
  // error, not a warning.
  std::optional<PieceColour> side;
  std::optional<CastlingChoice> castling;
  bool strict = false;
  // --at: which positions of each PGN game become diagrams; --answers: a worksheet of
  // test positions ends with a page of their answers.
  DiagramChoice at;
  bool answers = false;

  // The frame, the coordinates, the colours and the page's font size, as the editor's
  // settings hold them: double lines, indicator boxes (no coordinates in the text),
  // black on white, size 7.
  Settings settings;
};

inline constexpr int kMinSquare = 4;
inline constexpr int kMaxSquare = 1024;
inline constexpr int kMaxJobs = 1024;

// The extension an output of the format gets, with its dot: ".fen", ".brd", ".htm",
// ".png", ".svg", ".pdf", ".txt".
std::string FormatExtension(OutputFormat format);

// The format an extension names, in any case (".html" too); nullopt for any other.
std::optional<OutputFormat> FormatOfExtension(const std::string& extension);

// A colour "#RRGGBB" (the "#" may be left out) as a colour value 0x00BBGGRR.
std::optional<Colour> ParseHtmlColour(const std::string& text);

// Reads the arguments after the program's name. A failure names the argument at
// fault and is a usage error: nothing is converted.
struct OptionsResult {
  ConvertOptions options;
  std::string error;  // empty on success
  std::vector<std::string> warnings;  // options given that do nothing with the format
};
OptionsResult ParseConvertOptions(const std::vector<std::string>& arguments);

// Whether a run of these options needs the toolkit's GUI application: worksheets do,
// for its font database (the chess font goes into the file through it, and captions
// are set in the system's fonts). Pictures and self-contained pages read the chess
// font with FreeType and draw on images, and text, FEN, board files, the editor's
// pages, --help and --list-fonts draw nothing: none of them starts it.
bool NeedsToolkit(const ConvertOptions& options);

// Whether every output of the run needs the converter's drawing part (SVG, self-contained
// pages, worksheets), which is then loaded before anything else. PNG pictures of the board
// text alone are drawn without it, and a picture with arrows, marks or the side-to-move
// marker loads it when it comes.
bool NeedsDrawing(const ConvertOptions& options);

// The manual page that --help prints.
extern const char* const kConvertHelp;
