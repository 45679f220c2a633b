// Parsing the converter's command line.
#include "convert/convert_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <string_view>

#include "convert/idle_options.h"
#include "render/worksheet_plan.h"
#include "base/ascii_case.h"

namespace {

struct FormatName {
  std::string_view name;  // as --to takes it, and the extension without its dot
  OutputFormat format;
};

constexpr std::array<FormatName, 8> kFormats = {{
    {"fen", OutputFormat::Fen},
    {"brd", OutputFormat::Board},
    {"htm", OutputFormat::WebPage},
    {"html", OutputFormat::WebPage},
    {"png", OutputFormat::Png},
    {"svg", OutputFormat::Svg},
    {"pdf", OutputFormat::Pdf},
    {"txt", OutputFormat::Text},
}};

std::optional<OutputFormat> FormatNamed(std::string_view name) {
  for (const FormatName& entry : kFormats) {
    if (EqualsIgnoringCase(entry.name, name)) return entry.format;
  }
  return std::nullopt;
}

std::optional<int> ParseInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The options that take a value, by every name they go by.
enum class Valued {
  To,
  Output,
  Directory,
  Fen,
  Font,
  FontFile,
  FontDir,
  Square,
  Coordinates,
  Foreground,
  Background,
  Jobs,
  Size,
  PerPage,
  Page,
  Title,
  Arrow,
  Mark,
  Side,
  Castling,
  At,
};

struct ValuedOption {
  std::string_view name;
  Valued option;
};

constexpr std::array<ValuedOption, 24> kValuedOptions = {{
    {"--to", Valued::To},
    {"-t", Valued::To},
    {"--output", Valued::Output},
    {"-o", Valued::Output},
    {"--directory", Valued::Directory},
    {"-d", Valued::Directory},
    {"--fen", Valued::Fen},
    {"--font", Valued::Font},
    {"--font-file", Valued::FontFile},
    {"--font-dir", Valued::FontDir},
    {"--square", Valued::Square},
    {"--coordinates", Valued::Coordinates},
    {"--foreground", Valued::Foreground},
    {"--background", Valued::Background},
    {"--jobs", Valued::Jobs},
    {"-j", Valued::Jobs},
    {"--per-page", Valued::PerPage},
    {"--page", Valued::Page},
    {"--title", Valued::Title},
    {"--arrow", Valued::Arrow},
    {"--mark", Valued::Mark},
    {"--side", Valued::Side},
    {"--castling", Valued::Castling},
    {"--at", Valued::At},
}};

constexpr std::string_view kSizeOption = "--size";

std::string ApplyValue(Valued option, const std::string& name, const std::string& value,
                       ConvertOptions& options) {
  switch (option) {
    case Valued::To:
      options.format = FormatNamed(value);
      if (!options.format)
        return "unknown format '" + value + "' for " + name + " (fen, brd, htm, png, svg, pdf or txt)";
      return {};
    case Valued::Output:
      options.output = value;
      return {};
    case Valued::Directory:
      options.directory = value;
      return {};
    case Valued::Fen:
      options.fens.push_back(value);
      return {};
    case Valued::Font:
      options.font = value;
      return {};
    case Valued::FontFile:
      options.fontFile = value;
      return {};
    case Valued::FontDir:
      options.fontDir = value;
      return {};
    case Valued::Square: {
      const std::optional<int> square = ParseInteger(value);
      if (!square || *square < kMinSquare || *square > kMaxSquare) {
        return name + " takes a number of pixels from " + std::to_string(kMinSquare) + " to " +
               std::to_string(kMaxSquare) + ", not '" + value + "'";
      }
      options.square = *square;
      return {};
    }
    case Valued::Coordinates:
      if (value == "font") {
        options.settings.NotationBoxes = false;
      } else if (value == "none") {
        options.settings.NotationBoxes = true;
      } else {
        return name + " takes font or none, not '" + value + "'";
      }
      return {};
    case Valued::Foreground:
    case Valued::Background: {
      const std::optional<Colour> colour = ParseHtmlColour(value);
      if (!colour) return name + " takes a colour #RRGGBB, not '" + value + "'";
      (option == Valued::Foreground ? options.settings.ForeClr : options.settings.BackClr) =
          *colour;
      return {};
    }
    case Valued::Jobs: {
      const std::optional<int> jobs = ParseInteger(value);
      if (!jobs || *jobs < 1 || *jobs > kMaxJobs) {
        return name + " takes a number of threads from 1 to " + std::to_string(kMaxJobs) +
               ", not '" + value + "'";
      }
      options.jobs = *jobs;
      return {};
    }
    case Valued::PerPage: {
      const std::optional<int> count = ParseInteger(value);
      if (!count || !SheetGridFor(*count))
        return name + " takes 1, 2, 4, 6, 9 or 12, not '" + value + "'";
      options.perPage = *count;
      return {};
    }
    case Valued::Page:
      if (EqualsIgnoringCase(value, "a4")) {
        options.page = PaperSize::A4;
      } else if (EqualsIgnoringCase(value, "letter")) {
        options.page = PaperSize::Letter;
      } else {
        return name + " takes a4 or letter, not '" + value + "'";
      }
      return {};
    case Valued::Title:
      options.title = value;
      return {};
    case Valued::Arrow: {
      BoardArrow arrow{};
      if (std::string error = ParseArrowOption(value, arrow); !error.empty())
        return name + ": " + error;
      options.annotations.arrows.push_back(arrow);
      return {};
    }
    case Valued::Mark: {
      MarkedSquare mark{};
      if (std::string error = ParseMarkOption(value, mark); !error.empty())
        return name + ": " + error;
      options.annotations.marks.push_back(mark);
      return {};
    }
    case Valued::Side:
      if (value == "w" || value == "b") {
        options.side = value == "w" ? PieceColour::White : PieceColour::Black;
        return {};
      }
      return name + " takes w or b, not '" + value + "'";
    case Valued::Castling: {
      CastlingChoice choice;
      if (value == "auto") {
        choice.fromPlacement = true;
      } else if (value != "none") {
        const std::optional<CastlingRights> rights = ParseCastling(value);
        if (!rights || value == "-")
          return name + " takes auto, none or letters of KQkq, not '" + value + "'";
        choice.rights = *rights;
      }
      options.castling = choice;
      return {};
    }
    case Valued::At: {
      const std::optional<DiagramChoice> choice = ParseDiagramChoice(value);
      if (!choice)
        return name + " takes a move such as 23w or 23b, end or every, not '" + value + "'";
      options.at = *choice;
      return {};
    }
    case Valued::Size: {
      const std::optional<int> size = ParseInteger(value);
      if (!size || *size < kMinSize || *size > kMaxSize)
        return name + " takes 1 to 7, not '" + value + "'";
      options.settings.Size = static_cast<std::uint8_t>(*size);
      return {};
    }
  }
  return {};
}

}  // namespace

std::string FormatExtension(OutputFormat format) {
  for (const FormatName& entry : kFormats) {
    // Appended, not "text" + std::string: GCC 12 warns falsely of overlapping copies there
    // (-Wrestrict) in optimized builds.
    if (entry.format == format) return std::string(".").append(entry.name);
  }
  return {};
}

std::optional<OutputFormat> FormatOfExtension(const std::string& extension) {
  if (extension.size() < 2 || extension[0] != '.') return std::nullopt;
  return FormatNamed(std::string_view(extension).substr(1));
}

std::optional<Colour> ParseHtmlColour(const std::string& text) {
  const std::string_view digits =
      !text.empty() && text[0] == '#' ? std::string_view(text).substr(1) : text;
  if (digits.size() != 6) return std::nullopt;
  int value[3] = {};
  for (std::size_t i = 0; i < 6; ++i) {
    const int digit = HexDigit(digits[i]);
    if (digit < 0) return std::nullopt;
    value[i / 2] = value[i / 2] * 16 + digit;
  }
  return RgbColour(value[0], value[1], value[2]);
}

bool NeedsToolkit(const ConvertOptions& options) {
  return options.action == CommandAction::Convert && options.format == OutputFormat::Pdf;
}

bool NeedsDrawing(const ConvertOptions& options) {
  if (options.action != CommandAction::Convert) return false;
  const std::optional<OutputFormat> format = options.format;
  return format == OutputFormat::Svg || format == OutputFormat::Pdf ||
         (format == OutputFormat::WebPage && options.selfContained);
}

OptionsResult ParseConvertOptions(const std::vector<std::string>& arguments) {
  OptionsResult result;
  ConvertOptions& options = result.options;
  bool optionsEnded = false;
  std::set<std::string> given;  // the options given, for the warnings about idle ones
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      options.inputs.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "-h" || argument == "--help") {
      options.action = CommandAction::Help;
      continue;
    }
    if (argument == "--list-fonts") {
      options.action = CommandAction::ListFonts;
      continue;
    }
    if (argument == "-v" || argument == "--verbose") {
      options.verbose = true;
      continue;
    }
    if (argument == "--self-contained") {
      options.selfContained = true;
      continue;
    }
    if (argument == "--strict") {
      options.strict = true;
      continue;
    }
    if (argument == "--answers") {
      options.answers = true;
      continue;
    }
    if (argument == "--side-to-move") {
      given.insert(argument);
      options.sideToMove = true;
      continue;
    }
    // "--flip", "--flip auto" or "--flip=auto": an input called auto is ./auto.
    if (argument == "--flip") {
      given.insert(argument);
      options.flip = FlipMode::Always;
      if (i + 1 < arguments.size() && arguments[i + 1] == "auto") {
        options.flip = FlipMode::WhenBlackToMove;
        ++i;
      }
      continue;
    }
    if (argument.starts_with("--flip=")) {
      if (argument != "--flip=auto") {
        result.error = "--flip takes auto or nothing, not '" + argument.substr(7) + "'";
        return result;
      }
      given.insert("--flip");
      options.flip = FlipMode::WhenBlackToMove;
      continue;
    }
    if (argument == "--double-lines" || argument == "--single-lines") {
      options.settings.DoubleLines = argument == "--double-lines";
      continue;
    }

    // "--name value" or "--name=value"; a short name takes its value attached too, as
    // in "-j1" or "-ofile.png".
    std::size_t equals = argument.find('=');
    std::string name = argument.substr(0, equals);
    std::optional<std::string> attached;
    if (argument.size() > 2 && argument[1] != '-') {
      name = argument.substr(0, 2);
      attached = argument.substr(argument[2] == '=' ? 3 : 2);
      equals = std::string::npos;
    }
    std::optional<Valued> option;
    if (name == kSizeOption) option = Valued::Size;
    for (const ValuedOption& entry : kValuedOptions) {
      if (entry.name == name) option = entry.option;
    }
    if (!option) {
      result.error = "unknown option '" + argument + "'";
      return result;
    }
    std::string value;
    if (attached) {
      value = *attached;
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      result.error = name + " needs a value";
      return result;
    }
    if (std::string error = ApplyValue(*option, name, value, options); !error.empty()) {
      result.error = error;
      return result;
    }
    given.insert(name);
  }
  if (options.action != CommandAction::Convert) return result;

  if (options.inputs.empty() && options.fens.empty()) {
    result.error = "no input: name .fen or .brd files, or give --fen \"...\"";
    return result;
  }
  if (!options.output.empty()) {
    const std::size_t dot = options.output.rfind('.');
    const std::size_t slash = options.output.rfind('/');
    const std::optional<OutputFormat> named =
        dot != std::string::npos && (slash == std::string::npos || dot > slash)
            ? FormatOfExtension(options.output.substr(dot))
            : std::nullopt;
    if (!options.format) options.format = named;
    // A worksheet holds all the --fen positions at once.
    const std::size_t outputs =
        options.inputs.size() +
        (options.format == OutputFormat::Pdf ? std::min<std::size_t>(options.fens.size(), 1)
                                             : options.fens.size());
    if (outputs > 1) {
      result.error = "-o names one output, but there are several inputs; use -d for a folder";
      return result;
    }
  }
  if (!options.format) {
    result.error = "no output format: give --to fen, brd, htm, png, svg, pdf or txt";
    return result;
  }
  if (options.selfContained && *options.format != OutputFormat::WebPage) {
    result.error = "--self-contained is for web pages (--to htm)";
    return result;
  }
  if (!options.annotations.Empty() && *options.format != OutputFormat::Png &&
      *options.format != OutputFormat::Svg && *options.format != OutputFormat::Pdf) {
    result.error = "--arrow and --mark are drawn in pictures and worksheets (--to png, svg or pdf)";
    return result;
  }
  result.warnings = IdleOptionWarnings(options, given);
  return result;
}

const char* const kConvertHelp = R"(NAME
    velmoran-convert - convert chess diagrams between FEN, board files, web pages, images,
    PDF worksheets and text diagrams

SYNOPSIS
    velmoran-convert [OPTIONS] --to FORMAT INPUT...
    velmoran-convert [OPTIONS] --fen "FEN" [--fen "FEN"...] (--to FORMAT | -o OUTPUT)
    velmoran-convert --list-fonts [--font-dir DIR]
    velmoran-convert --help

DESCRIPTION
    Reads chess positions and writes each one to a file of its own: a FEN record, a
    board file (.brd) as the editor saves it, a web page (.htm) exactly as the editor
    writes it, a picture of the diagram (.png, or .svg with the glyph outlines
    themselves, so that it shows the same everywhere without the font), or a text
    diagram (.txt) in Unicode chess symbols.

    PDF worksheets (.pdf) are the exception: one file for each input file, holding
    all its positions, and one for all the --fen positions together. The diagrams are
    drawn as text in the chess font, which goes into the file, so that any reader or
    printer shows them without it; each is numbered, and captioned "White to move" or
    "Black to move" after its position's side to move, or with the remark after a ";"
    on its FEN line. A position that cannot be read keeps its file's worksheet from
    being written, as the numbers of the others would be wrong.

    Every position is whole: the placement, the side to move, the castling rights,
    the en passant square, the halfmove clock and the move number. A FEN record gives
    them all, and --to fen writes them back as read (castling letters in KQkq order,
    "-" for none), with the remark after " ; ". A placement alone and a board file say
    only where the pieces stand: White is to move, a king and a rook on their starting
    squares keep that castling right, and there is no en passant square, at move 1
    with a clock of 0. --side and --castling set these for a whole run.

    A position no game can reach is converted all the same, with a warning on
    standard error that names the input and line and what is wrong: a side with no
    king or more than one, a pawn on rank 1 or 8, more than 8 pawns or 16 pieces of a
    side, the side not to move in check. A castling right whose king or rook is not
    on its starting square, and an en passant square no pawn can just have passed,
    are warned about and dropped. Warnings alone leave the exit status 0; with
    --strict they are errors and the position is not written.

    Text diagrams show rank 8 at the top, each rank after its digit, the squares one
    space apart, and the file letters a to h under them, in UTF-8: white pieces
    U+2654..U+2659, black pieces U+265A..U+265F, an empty light square a middle dot
    (U+00B7), an empty dark square a light shade (U+2591). In a monospaced font the
    columns stay under their letters. They need no chess font.

    Inputs are told apart by their extension, in any case:
      .fen    one position per line, in Forsyth-Edwards notation: a whole record or
              the piece placement alone, or a [FEN "..."] tag; blank lines are
              skipped. A ";" starts a remark that runs to the end of its line; a
              line of a remark alone is skipped too. A file of several positions gives several outputs, numbered
              by line: games.fen line 3 becomes games-3.png.
      .brd    a board file of the editor; its chess font is used unless --font or
              --font-file names another.
      .pgn    games in Portable Game Notation, any number to a file: the main line
              of each is replayed by the rules of chess (variations, comments and
              glyphs are read past) and gives the diagrams its annotator marked, a
              comment that is "#" or holds "[#]", or the glyph $201, $220 or $221;
              a game without a marker gives its final position. --at chooses others.
              A [FEN] tag sets the starting position. Each diagram has the side to
              move, castling rights and en passant square of the game, the arrows
              and marks of its move's comment ([%cal], [%csl]), and the caption
              "White - Black, Event 1999, after 24.Rxd4" and the comment's text. A
              move that cannot be played is named with its game, "game 3,
              17...Nbd7: no knight can reach d7", and that game gives no diagram.
      .epd    test positions, one a line: four FEN fields and operations; the
              caption is the "id" with the comments c0 to c9, the clocks come from
              hmvc and fmvn, and the best move ("bm") or the move to avoid ("am")
              stays in the remark of a FEN output as [%bm ...] or [%am ...] and goes
              on the answer page of a worksheet with --answers.
    Games and test files give one output per diagram, numbered from 1 in the order
    of the file: games.pgn becomes games-1.png, games-2.png and so on.
    In every remark and comment, bracketed commands other than the arrows and marks
    ([%clk], [%eval], [%emt], any other) are left out of the caption; one bracket may
    hold several commands, and a comma after the last entry is ignored. A FEN record
    followed by a {comment} reads the comment as its remark.
    Web pages are only written, never read. Positions may also be given with --fen.

    Every output is named after its input with the extension of the format, in the
    input's folder (or in the folder given with -d); -o names the output of a single
    input. Positions given with --fen are named position.EXT, position-2.EXT, and so
    on. An existing file is replaced, a write-protected one is refused. A run in which
    an output would replace one of the inputs or another output is refused before
    anything is written, each clash named. Every input is read before any output is
    written.

    The board is framed as the editor frames it: only the 64 squares come from the
    input. Pictures draw the board as the editor's chess-font view does, one square
    cell per character; fonts laid out in the Mac Roman character set (the freely
    distributed builds) are read through that table, so the frame and coordinates
    come out right.

    Chess fonts are found as the editor finds them: the catalogue's file names
    (MERIFONT.TTF and the others, in any case) in the user's font folder
    ($XDG_DATA_HOME/fonts or ~/.local/share/fonts), or in the FONTS folder of $windir
    when that is set. Without --font, a board file's own font is used when it is
    installed, and otherwise the last installed catalogue font, as in the editor.

OPTIONS
    -t, --to FORMAT
        The output format: fen, brd, htm (or html), png, svg, pdf or txt. With -o it
        may be left out; the output's extension then names it.
    -o, --output FILE
        The output file of the one input. With -o - the diagram goes to standard
        output (give --to). /dev/stdout, /dev/stderr, /dev/fd/N, a pipe or a device
        are written as the streams they are, where the shell opened them (appending
        after >>), and never replaced; each takes one diagram.
    -d, --directory DIR
        The folder all outputs go to.
    --fen FEN
        A position to convert; may be given several times.
    --font NAME
        The chess font, by face name ("Chess Merida") or file name (MERIFONT.TTF),
        in any case. Board files and web pages only name the font; pictures and
        self-contained pages need its file installed.
    --font-file FILE
        Draw with this font file, whatever its name; its family name goes into
        board files and pages.
    --font-dir DIR
        Look for the catalogue fonts in DIR instead.
    --list-fonts
        List the installed chess fonts: face name, file name and path.
    --square PIXELS
        The size of one square, and of every frame piece, in pictures and
        self-contained pages (4 to 1024; 32 as in the editor's window). Worksheets
        size their squares to fill the page.
    --double-lines, --single-lines
        The frame's line style (double lines unless told otherwise).
    --coordinates font|none
        font: the rank digits and file letters drawn by the font in the frame;
        none: a plain frame (the editor's indicator boxes are not part of the
        board). None unless told otherwise.
    --flip [auto]
        Draw pictures, worksheets, self-contained pages and text diagrams from
        Black's side: the squares turned half a turn, each piece in the glyph of
        its new square's shade, the coordinates reversed (rank 1 at the top, file
        h on the left). With auto, only the positions with Black to move (board
        files and placements alone have White to move unless --side b says
        otherwise). Board files, FEN and web pages are never turned.
    --side-to-move
        Draw the marker of the side to move beside the board: a solid disc beside
        Black's first rank when Black is to move, an open disc beside White's when
        White is, in a column after the board (SVG: a titled circle). The side the
        board is seen from has its first rank at the bottom. Text diagrams end that
        rank's line with U+25CF or U+25CB; self-contained pages have none.
    --side w|b
        White or Black to move in every position of the run, whatever its input
        says: a board file converted with --side b is captioned "Black to move".
    --castling auto|none|LETTERS
        The castling rights of every position of the run: auto works them out from
        each placement (a king and a rook on their starting squares), none gives
        none, and letters of KQkq give those. A right the placement contradicts is
        dropped with a warning.
    --strict
        Refuse, as errors, the positions that would only be warned about: nothing
        is written for them and the exit status is 1.
    --at MOVE
        Which positions of each PGN game become diagrams: 23w the position after
        White's 23rd move, 23b after Black's, end the final position, every the
        position after every move. A game without that move is an error.
    --answers
        A PDF worksheet ends with a page of answers: each diagram's number and the
        best move of its EPD "bm" operation (or "not" and the "am" moves).
    --foreground #RRGGBB, --background #RRGGBB
        The colours of the glyphs and of the ground (black on white). Every colour,
        here and in --arrow and --mark, may be written with or without its "#".
        An option that the chosen format does not use (--title with --to png, say)
        is named in a warning on standard error, and the run goes on.
    --size N
        The font size 1 to 7 of the editor's web page (7).
    --self-contained
        With --to htm: a page that carries the chess font inside it, so that it
        shows the diagram on any machine, with or without the font, and prints as
        shown. It is written in UTF-8, each board character mapped to the
        character at which the embedded font draws it.
    --per-page N
        With --to pdf: the diagrams on a page, 1, 2, 4, 6, 9 or 12 (6): one, two
        above each other, or two, two, three or three columns of two, three, three or
        four.
    --page a4|letter
        With --to pdf: the paper. Without it, the paper of the locale (LC_ALL,
        LC_PAPER or LANG): letter for the United States, Canada, Mexico and the other
        countries that print on it, A4 everywhere else.
    --title TEXT
        With --to pdf: a title at the top of every page.
    --arrow FROMTO[:#RRGGBB]
        With --to png, svg or pdf: an arrow from the centre of one square to the
        centre of another, as e2e4, over the glyphs and half transparent; green
        unless a colour is given. May be given several times.
    --mark SQUARE[:#RRGGBB]
        With --to png, svg or pdf: a coloured ring along the inside of a square's
        edges, as d4, over the glyph (green unless told). May be given several
        times. A FEN line's remark may carry arrows and marks too, as other tools
        write them: [%cal Ge2e4,Rd7d5] draws arrows and [%csl Yd4] marks squares,
        each entry after its colour, G green, R red, Y yellow or B blue. They are
        drawn with those of the options and left out of a worksheet's caption; a
        malformed one fails its position.
    -j, --jobs N
        Convert N positions (or worksheets) at once, each on a thread of its own
        (1 to 1024; one per processor unless told; -jN is -j N); the pages of a
        long worksheet are drawn on the threads the others leave. The outputs, their
        names and the messages are the same whatever N is: messages come in the
        order of the inputs.
    -v, --verbose
        Name every file written on standard output.
    -h, --help
        Show this page.

EXAMPLES
    Board files of every position in a file of FEN lines:
        velmoran-convert --to brd games.fen
    A web page, as the editor saves it, from a board file:
        velmoran-convert --to htm opening.brd
    The FEN record of a board file:
        velmoran-convert -o opening.fen opening.brd
    The starting position as a 48-pixel PNG in Chess Merida, with coordinates:
        velmoran-convert --fen "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR" \
            --font "Chess Merida" --square 48 --coordinates font -o start.png
    Scalable pictures of several board files, single lines, into one folder:
        velmoran-convert --to svg --single-lines -d pictures *.brd
    A page that shows the diagram without the font installed:
        velmoran-convert --to htm --self-contained --font-file ~/fonts/merida.ttf \
            opening.brd
    A worksheet of the twelve puzzles of a file, one per line ("... w - - 0 1" or
    "... b - - 0 1 ; Mate in two"), on two pages of A4, six to a page:
        velmoran-convert --to pdf --page a4 --title "Puzzles, week 3" puzzles.fen
    The same on letter paper, twelve to a page, in Chess Leipzig:
        velmoran-convert --to pdf --page letter --per-page 12 --font "Chess Leipzig" \
            puzzles.fen
    A lesson diagram with the key move as a red arrow and its square marked:
        velmoran-convert --fen "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R" \
            --arrow f1b5:#c00000 --mark c6 -o lesson.png
    The same from a FEN line "... w KQkq - 2 3 ; Spanish [%cal Rf1b5] [%csl Gc6]":
        velmoran-convert --to svg lesson.fen
    A puzzle with Black to move, seen from Black's side, with the marker:
        velmoran-convert --flip auto --side-to-move \
            --fen "6k1/5ppp/8/8/8/8/5PPP/3r2K1 b - - 0 1" -o p.png
    The whole FEN records of board files, Black to move:
        velmoran-convert --to fen --side b *.brd
    A text diagram to paste into a chat:
        velmoran-convert --fen "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1" -o ending.txt

EXIT STATUS
    0   every input was converted, warnings or not.
    1   at least one input could not be read or converted, or an output could not
        be written, or --strict refused a position; each such input is named on
        standard error, and the others are converted all the same.
    2   the command line is wrong; nothing was converted.
    130, 143
        stopped by Ctrl+C (SIGINT) or SIGTERM: the files being written were finished,
        no other was begun, and the last message says how many were written. A
        second signal ends the run at once.
)";
