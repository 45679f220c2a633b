// Reading and writing FEN piece placements against the board's glyphs.
#include "board/fen.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "board/board_view.h"
#include "board/position.h"

namespace {

// The piece letters in PieceKind order; white in upper case, black in lower case.
constexpr std::string_view kWhiteLetters = "KQRBNP";
constexpr std::string_view kBlackLetters = "kqrbnp";
constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators,
                                    bool skipEmpty) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find_first_of(separators, at);
    const std::string_view part =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!skipEmpty || !part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return parts;
}

// A character as a message shows it: quoted when printable, by its code otherwise.
std::string Shown(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code > 32 && code < 127) return std::string("'") + c + "'";
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[code >> 4] + kHex[code & 15];
}

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

Status ParsePlacement(std::string_view placement, Position& position) {
  const std::vector<std::string_view> ranks = Split(placement, "/", false);
  if (ranks.size() != 8) {
    return Status::Fail("The placement has " + Plural(ranks.size(), "rank", "ranks") + ", not 8");
  }
  Position read;
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const int rank = 8 - static_cast<int>(i);
    const std::string prefix = "Rank " + std::to_string(rank);
    std::size_t squares = 0;
    for (char c : ranks[i]) {
      if (c >= '1' && c <= '8') {
        squares += static_cast<std::size_t>(c - '0');
        continue;
      }
      if (c == '0' || c == '9') {
        return Status::Fail(prefix + ": '" + c + "' is no count of empty squares (1 to 8)");
      }
      const std::size_t white = kWhiteLetters.find(c);
      const std::size_t black = kBlackLetters.find(c);
      if (white == std::string_view::npos && black == std::string_view::npos) {
        return Status::Fail(prefix + ": " + Shown(c) + " is not a piece letter");
      }
      if (squares < 8) {
        const bool isWhite = white != std::string_view::npos;
        read.Put({static_cast<int>(squares) + 1, rank},
                 {static_cast<PieceKind>(isWhite ? white : black),
                  isWhite ? PieceColour::White : PieceColour::Black});
      }
      ++squares;
    }
    if (squares != 8) return Status::Fail(prefix + " has " + Plural(squares, "square", "squares"));
  }
  position = read;
  return Status::Ok();
}

// The fields after the placement: side to move, castling, en passant, the two counters.
Status CheckOtherFields(const std::vector<std::string_view>& fields) {
  // Appended, not "text" + std::string: GCC 12 warns falsely of overlapping copies there
  // (-Wrestrict) in optimized builds.
  auto quoted = [](std::string_view field) { return std::string("'").append(field).append("'"); };
  if (fields.size() > 1 && fields[1] != "w" && fields[1] != "b") {
    return Status::Fail("Side to move " + quoted(fields[1]) + " is not w or b");
  }
  if (fields.size() > 2 && fields[2] != "-") {
    // Standard letters, and the file letters of the variants that name the rook.
    const std::string_view castling = fields[2];
    bool valid = castling.size() <= 4;
    for (std::size_t i = 0; valid && i < castling.size(); ++i) {
      const char c = castling[i];
      const bool letter = std::string_view("KQkq").find(c) != std::string_view::npos ||
                          (c >= 'A' && c <= 'H') || (c >= 'a' && c <= 'h');
      valid = letter && castling.find(c, i + 1) == std::string_view::npos;
    }
    if (!valid)
      return Status::Fail("Castling rights " + quoted(castling) + " are not - or letters of KQkq");
  }
  if (fields.size() > 3 && fields[3] != "-") {
    const std::string_view square = fields[3];
    const bool valid = square.size() == 2 && square[0] >= 'a' && square[0] <= 'h' &&
                       (square[1] == '3' || square[1] == '6');
    if (!valid) {
      return Status::Fail("En passant square " + quoted(square) +
                          " is not - or a square on rank 3 or 6");
    }
  }
  if (fields.size() > 4 && !IsNumber(fields[4])) {
    return Status::Fail("Halfmove clock " + quoted(fields[4]) + " is not a number");
  }
  if (fields.size() > 5 && !IsNumber(fields[5])) {
    return Status::Fail("Move number " + quoted(fields[5]) + " is not a number");
  }
  if (fields.size() > 6) {
    return Status::Fail("A FEN record has at most 6 fields; this one has " +
                        std::to_string(fields.size()));
  }
  return Status::Ok();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The value of a [FEN "..."] tag that makes up the whole text.
Status TagValue(std::string_view tag, std::string_view& value) {
  const std::string_view inner = Trim(tag.substr(1));
  const std::size_t nameEnd = inner.find_first_of(std::string(kBlanks) + "\"]");
  const std::string_view name = inner.substr(0, nameEnd);
  if (!EqualsIgnoringCase(name, "FEN")) {
    return Status::Fail("The tag [" + std::string(name) +
                        " ...] holds no position; only [FEN \"...\"] does");
  }
  const std::string_view rest = Trim(inner.substr(name.size()));
  const std::size_t close = rest.size() > 1 ? rest.find('"', 1) : std::string_view::npos;
  if (rest.empty() || rest[0] != '"' || close == std::string_view::npos ||
      Trim(rest.substr(close + 1)) != "]") {
    return Status::Fail("The tag is not of the form [FEN \"...\"]");
  }
  value = rest.substr(1, close - 1);
  return Status::Ok();
}

// A number field that fits the record; nothing for one that does not.
std::optional<int> FieldNumber(std::string_view field) {
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// Castling letters as written: KQkq, or the file letters of the variants that name the
// rook, upper case for White, each taken as the side of the king's file it lies on.
CastlingRights CastlingOfField(std::string_view field, const Position& placement) {
  CastlingRights rights;
  if (field == "-") return rights;
  for (char c : field) {
    const bool white = c >= 'A' && c <= 'Z';
    bool kingSide = c == 'K' || c == 'k';
    if (c != 'K' && c != 'k' && c != 'Q' && c != 'q') {
      const int rookFile = (white ? c - 'A' : c - 'a') + 1;
      const int rank = white ? 1 : 8;
      int kingFile = 5;
      for (int file = 1; file <= 8; ++file) {
        const PlacedPiece piece = placement.At({file, rank});
        if (piece.kind == PieceKind::King &&
            piece.colour == (white ? PieceColour::White : PieceColour::Black))
          kingFile = file;
      }
      kingSide = rookFile > kingFile;
    }
    bool& right = white ? (kingSide ? rights.whiteKingSide : rights.whiteQueenSide)
                        : (kingSide ? rights.blackKingSide : rights.blackQueenSide);
    right = true;
  }
  return rights;
}

// Every field of a FEN line into a position, the remark after a ";" as it stands;
// fields tells how many the record had.
Status ReadFenFields(const std::string& text, ChessPosition& position, std::size_t& count) {
  std::string_view fen = text;
  ChessPosition read;
  if (const std::size_t remark = fen.find(';'); remark != std::string_view::npos) {
    read.remark = std::string(Trim(fen.substr(remark + 1)));
    fen = fen.substr(0, remark);
  } else if (const std::size_t brace = fen.find('{'); brace != std::string_view::npos) {
    // A record followed by a comment as games write one: "... w - - 0 1 {Mate in two}".
    std::string_view comment = fen.substr(brace + 1);
    comment = comment.substr(0, comment.find('}'));
    read.remark = std::string(Trim(comment));
    fen = fen.substr(0, brace);
  }
  fen = Trim(fen);
  if (!fen.empty() && fen.front() == '[') {
    std::string_view value;
    if (Status status = TagValue(fen, value); !status.ok()) return status;
    fen = Trim(value);
  }
  if (fen.empty()) return Status::Fail("There is no FEN position in the text");
  const std::vector<std::string_view> fields = Split(fen, kBlanks, true);
  if (Status status = ParsePlacement(fields[0], read.placement); !status.ok()) return status;
  if (Status status = CheckOtherFields(fields); !status.ok()) return status;
  if (fields.size() > 1)
    read.sideToMove = fields[1] == "w" ? PieceColour::White : PieceColour::Black;
  read.castling = fields.size() > 2 ? CastlingOfField(fields[2], read.placement)
                                    : CastlingOfPlacement(read.placement);
  if (fields.size() > 3 && fields[3] != "-") read.enPassant = ParseSquareName(fields[3]);
  auto quoted = [](std::string_view field) { return std::string("'").append(field).append("'"); };
  if (fields.size() > 4) {
    const std::optional<int> clock = FieldNumber(fields[4]);
    if (!clock) return Status::Fail("Halfmove clock " + quoted(fields[4]) + " is too large");
    read.halfmoveClock = *clock;
  }
  if (fields.size() > 5) {
    const std::optional<int> number = FieldNumber(fields[5]);
    if (!number) return Status::Fail("Move number " + quoted(fields[5]) + " is too large");
    // Some writers count from 0; the game's first move is move 1.
    read.moveNumber = std::max(1, *number);
  }
  position = std::move(read);
  count = fields.size();
  return Status::Ok();
}

}  // namespace

char FenLetter(PlacedPiece piece) {
  if (piece.kind == PieceKind::Blank || piece.colour == PieceColour::NoColour) return 0;
  const std::string_view letters =
      piece.colour == PieceColour::White ? kWhiteLetters : kBlackLetters;
  return letters[static_cast<std::size_t>(piece.kind)];
}

std::string FormatPlacement(const Position& position) {
  std::string text;
  for (int rank = 8; rank >= 1; --rank) {
    int empty = 0;
    for (int file = 1; file <= 8; ++file) {
      const char letter = FenLetter(position.At({file, rank}));
      if (letter == 0) {
        ++empty;
        continue;
      }
      if (empty > 0) text += static_cast<char>('0' + empty);
      empty = 0;
      text += letter;
    }
    if (empty > 0) text += static_cast<char>('0' + empty);
    if (rank > 1) text += '/';
  }
  return text;
}


Status PositionFromGrid(const GlyphTable& glyphs, const SquareGrid& grid, Position& position) {
  Position read;
  for (int rank = 8; rank >= 1; --rank) {
    for (int file = 1; file <= 8; ++file) {
      const GlyphEntry entry = LookupGlyph(glyphs, grid.At(file, LineOfRank(rank)));
      if (entry.Shade == SquareShade::NoShade) {
        return Status::Fail(SquareRef({file, rank}) + " holds a character that is no piece glyph");
      }
      read.Put({file, rank}, {entry.Kind, entry.Colour});
    }
  }
  position = read;
  return Status::Ok();
}

Status PlacementFromGrid(const GlyphTable& glyphs, const SquareGrid& grid, std::string& placement) {
  Position position;
  if (Status status = PositionFromGrid(glyphs, grid, position); !status.ok()) return status;
  placement = FormatPlacement(position);
  return Status::Ok();
}

Status PositionFromBoardLines(const GlyphTable& glyphs, const std::vector<std::string>& lines,
                              Position& position) {
  // The grid as the board derives it from its master text.
  SquareGrid grid;
  for (int row = 1; row <= 8; ++row) {
    const std::size_t index = static_cast<std::size_t>(row);
    const std::string line = index < lines.size() ? lines[index] : std::string();
    for (int file = 1; file <= 8; ++file) {
      const std::size_t at = static_cast<std::size_t>(file);
      grid.Set(file, row, at < line.size() ? line[at] : ' ');
    }
  }
  return PositionFromGrid(glyphs, grid, position);
}

Status PlacementFromBoardLines(const GlyphTable& glyphs, const std::vector<std::string>& lines,
                               std::string& placement) {
  Position position;
  if (Status status = PositionFromBoardLines(glyphs, lines, position); !status.ok()) return status;
  placement = FormatPlacement(position);
  return Status::Ok();
}

Status ParseFen(const std::string& text, Position& position) {
  FenNotes notes;
  return ParseFen(text, position, notes);
}

Status ParseFen(const std::string& text, Position& position, FenNotes& notes) {
  ChessPosition read;
  std::size_t fields = 0;
  if (Status status = ReadFenFields(text, read, fields); !status.ok()) return status;
  position = read.placement;
  notes.sideToMove.reset();
  if (fields > 1) notes.sideToMove = read.sideToMove;
  notes.comment = std::move(read.remark);
  return Status::Ok();
}

Status ReadFen(const std::string& text, ChessPosition& position) {
  ChessPosition read;
  std::size_t fields = 0;
  if (Status status = ReadFenFields(text, read, fields); !status.ok()) return status;
  RemarkAnnotations remark;
  if (std::string error = ReadRemarkAnnotations(read.remark, remark); !error.empty())
    return Status::Fail(error);
  read.remark = std::move(remark.rest);
  read.annotations = std::move(remark.annotations);
  position = std::move(read);
  return Status::Ok();
}

std::string FormatFen(const ChessPosition& position) {
  std::string text = FormatPlacement(position.placement);
  text += position.sideToMove == PieceColour::Black ? " b " : " w ";
  text += FormatCastling(position.castling);
  text += ' ';
  text += position.enPassant ? SquareName(*position.enPassant) : std::string("-");
  text += ' ' + std::to_string(position.halfmoveClock) + ' ' + std::to_string(position.moveNumber);
  std::string remark = position.remark;
  const std::string commands = FormatRemarkAnnotations(position.annotations);
  if (!remark.empty() && !commands.empty()) remark += ' ';
  remark += commands;
  if (!remark.empty()) text += " ; " + remark;
  return text;
}

std::string FormatRemarkAnnotations(const BoardAnnotations& annotations) {
  auto letter = [](Colour colour) {
    for (const AnnotationColour& entry : kAnnotationColours) {
      if (entry.colour == colour) return entry.letter;
    }
    return kAnnotationColours[0].letter;  // a remark names no other colours
  };
  std::string arrows;
  for (const BoardArrow& arrow : annotations.arrows) {
    arrows += (arrows.empty() ? "[%cal " : ",") + std::string(1, letter(arrow.colour)) +
              SquareName(arrow.from) + SquareName(arrow.to);
  }
  std::string marks;
  for (const MarkedSquare& mark : annotations.marks) {
    marks += (marks.empty() ? "[%csl " : ",") + std::string(1, letter(mark.colour)) +
             SquareName(mark.square);
  }
  if (!arrows.empty()) arrows += ']';
  if (!marks.empty()) marks += ']';
  return arrows + (arrows.empty() || marks.empty() ? "" : " ") + marks;
}

std::vector<std::string> BoardListFromPlacement(const GlyphTable& glyphs,
                                                const Position& position) {
  const std::string blankLine(kBoardLineLength, ' ');
  std::vector<std::string> list{blankLine};
  for (int rank = 8; rank >= 1; --rank) {
    std::string line = " ";
    for (int file = 1; file <= 8; ++file) {
      const SquareShade shade = (file + rank) % 2 == 0 ? SquareShade::Dark : SquareShade::Light;
      const PlacedPiece piece = position.At({file, rank});
      line += FindGlyph(glyphs, piece.kind, piece.colour, shade);
    }
    list.push_back(line + " ");
  }
  list.push_back(blankLine);
  return list;
}

std::vector<std::string> FramedBoardText(const GlyphTables& tables, const Settings& settings,
                                         const Position& position) {
  MemoryView master;
  MemoryView mirror;
  Board board;
  ConnectViews(board, master, mirror);
  // Ten lines always frame.
  (void)FrameBoardText(board, tables.borders, settings,
                       BoardListFromPlacement(tables.glyphs, position));
  return master.Lines();
}
