// Tests of FEN placements read from and written to the board.
#include "board/fen.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "starting_position.h"

namespace {

using TextLines = std::vector<std::string>;

// Every piece of both colours on a light and on a dark square: ranks 8 and 7 hold the
// same eight pieces, shifted by one shade, and so do ranks 6 and 5 for the other four.
constexpr const char* kEveryPieceBothShades = "KQRBNPkq/KQRBNPkq/rbnp4/rbnp4/8/8/8/8";

class FenTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildGlyphTables(tables, false); }

  Position Parsed(const std::string& text) {
    Position position;
    const Status status = ParseFen(text, position);
    EXPECT_TRUE(status.ok()) << text << ": " << status.message();
    return position;
  }

  GlyphTables tables;
};

TEST_F(FenTest, StartingPositionGivesTheListANewGameFrames) {
  const TextLines expected = {"          ", " tMvWlVmT ", " OoOoOoOo ", " *+*+*+*+ ", " +*+*+*+* ",
                              " *+*+*+*+ ", " +*+*+*+* ", " pPpPpPpP ", " RnBqKbNr ", "          "};
  EXPECT_EQ(BoardListFromPlacement(tables.glyphs, Parsed(kStartingPlacement)), expected);
}

TEST_F(FenTest, FramesThePlacementByTheSettings) {
  Settings settings;
  settings.NotationBoxes = false;
  const TextLines expected = FramedStartSingleLinesFontNotation();
  EXPECT_EQ(FramedBoardText(tables, settings, Parsed(kStartingPlacement)), expected);

  GlyphTables doubleLines;
  BuildGlyphTables(doubleLines, true);
  settings.NotationBoxes = true;
  const TextLines boxed = FramedBoardText(doubleLines, settings, Parsed(kStartingPlacement));
  ASSERT_EQ(boxed.size(), 10u);
  EXPECT_EQ(boxed[0], "!\"\"\"\"\"\"\"\"#");
  EXPECT_EQ(boxed[8], "$RnBqKbNr%");
  EXPECT_EQ(boxed[9], "/(((((((()");
}

TEST_F(FenTest, RoundTripsThroughTheBoardText) {
  for (const char* placement :
       {kStartingPlacement, kEveryPieceBothShades, "8/8/8/8/8/8/8/8", "4k3/8/8/3pP3/8/8/8/R3K2R"}) {
    const TextLines framed = FramedBoardText(tables, Settings{}, Parsed(placement));
    std::string back;
    ASSERT_TRUE(PlacementFromBoardLines(tables.glyphs, framed, back).ok()) << placement;
    EXPECT_EQ(back, placement);
  }
}

TEST_F(FenTest, DrawsEveryPieceForItsSquaresShade) {
  const TextLines list = BoardListFromPlacement(tables.glyphs, Parsed(kEveryPieceBothShades));
  EXPECT_EQ(list[1], " kQrBnPlW ");  // A8 is light
  EXPECT_EQ(list[2], " KqRbNpLw ");  // A7 is dark
  EXPECT_EQ(list[3], " tVmO*+*+ ");  // black rook, bishop, knight, pawn from A6 (light)
  EXPECT_EQ(list[4], " TvMo+*+* ");
  std::set<char> pieces;
  for (const std::string& line : list) {
    for (char c : line) {
      if (LookupGlyph(tables.glyphs, c).Kind != PieceKind::Blank) pieces.insert(c);
    }
  }
  EXPECT_EQ(pieces.size(), 24u);
}

TEST_F(FenTest, ReadsTheGridByKindAndColourWhateverTheShade) {
  // A white king typed on the light D1 as its dark glyph, an empty dark square on the
  // light A8, a black pawn's light glyph on the dark B8: kind and colour count, not shade.
  TextLines lines = FramedBoardText(tables, Settings{}, Parsed("8/8/8/8/8/8/8/8"));
  lines[8][4] = 'K';
  lines[1][1] = '+';
  lines[1][2] = 'o';
  std::string placement;
  ASSERT_TRUE(PlacementFromBoardLines(tables.glyphs, lines, placement).ok());
  EXPECT_EQ(placement, "1p6/8/8/8/8/8/8/3K4");
}

TEST_F(FenTest, NamesTheSquareThatHoldsNoGlyph) {
  struct Row {
    const char* name;
    int line;
    std::string text;  // the line as it stands
    const char* message;
  };
  const TextLines start = FramedBoardText(tables, Settings{}, Parsed(kStartingPlacement));
  const Row rows[] = {
      {"a letter", 5, start[5].substr(0, 5) + "x" + start[5].substr(6),
       "E4 holds a character that is no piece glyph"},
      {"a frame glyph", 1, start[1].substr(0, 8) + Codes({192}) + start[1].substr(9),
       "H8 holds a character that is no piece glyph"},
      {"a short line", 8, start[8].substr(0, 5), "E1 holds a character that is no piece glyph"},
  };
  for (const Row& row : rows) {
    TextLines lines = start;
    lines[static_cast<std::size_t>(row.line)] = row.text;
    std::string placement = "unchanged";
    const Status status = PlacementFromBoardLines(tables.glyphs, lines, placement);
    EXPECT_FALSE(status.ok()) << row.name;
    EXPECT_EQ(status.message(), row.message) << row.name;
    EXPECT_EQ(placement, "unchanged") << row.name;
  }
  std::string placement;
  EXPECT_EQ(PlacementFromBoardLines(tables.glyphs, TextLines(5, "1234567890"), placement).message(),
            "A8 holds a character that is no piece glyph");
  EXPECT_EQ(
      PlacementFromBoardLines(tables.glyphs, TextLines(start.begin(), start.begin() + 5), placement)
          .message(),
      "A4 holds a character that is no piece glyph");
}

TEST_F(FenTest, ReadsTheGridOfTheBoard) {
  MemoryView master;
  MemoryView mirror;
  Board board;
  ConnectViews(board, master, mirror);
  ASSERT_TRUE(FrameBoardText(board, tables.borders, Settings{},
                             BoardListFromPlacement(tables.glyphs, Parsed(kEveryPieceBothShades)))
                  .ok());
  std::string placement;
  ASSERT_TRUE(PlacementFromGrid(tables.glyphs, board.grid, placement).ok());
  EXPECT_EQ(placement, kEveryPieceBothShades);
}

struct LenientRow {
  const char* name;
  const char* text;
  const char* placement;  // as read back
};

TEST_F(FenTest, AcceptsWhatLosesNothing) {
  const LenientRow rows[] = {
      {"placement alone", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"},
      {"surrounding blanks", " \t rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR \r\n",
       kStartingPlacement},
      {"whole record", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"},
      {"record with tabs", "8/8/8/8/8/8/8/4K2k\tw\t-\t-\t12\t40", "8/8/8/8/8/8/8/4K2k"},
      {"side to move only", "8/8/8/8/8/8/8/4K2k b", "8/8/8/8/8/8/8/4K2k"},
      {"rook files for castling", "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1",
       "r3k2r/8/8/8/8/8/8/R3K2R"},
      {"counts in a row", "44/8/8/8/8/8/8/2k11K2", "8/8/8/8/8/8/8/2k2K2"},
      {"tag", "[FEN \"8/8/8/8/8/8/8/4K2k w - - 0 1\"]", "8/8/8/8/8/8/8/4K2k"},
      {"tag with blanks", "  [ fen  \"  8/8/8/8/8/8/8/4K2k  \" ]\n", "8/8/8/8/8/8/8/4K2k"},
  };
  for (const LenientRow& row : rows) {
    Position position;
    const Status status = ParseFen(row.text, position);
    ASSERT_TRUE(status.ok()) << row.name << ": " << status.message();
    EXPECT_EQ(FormatPlacement(position), row.placement) << row.name;
  }
}

struct NotesRow {
  const char* text;
  std::optional<PieceColour> side;
  const char* comment;
};

TEST_F(FenTest, KeepsTheSideToMoveAndTheRemarkAfterASemicolon) {
  const NotesRow rows[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", PieceColour::White, ""},
      {"6k1/5ppp/8/8/8/8/8/R5K1 b", PieceColour::Black, ""},
      {"6k1/5ppp/8/8/8/8/8/R5K1", std::nullopt, ""},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1 ;  White mates in one \r", PieceColour::White,
       "White mates in one"},
      {"6k1/5ppp/8/8/8/8/8/R5K1;Mate in one; or two", std::nullopt, "Mate in one; or two"},
      {"[FEN \"6k1/5ppp/8/8/8/8/8/R5K1 b - - 0 1\"] ; from a game", PieceColour::Black,
       "from a game"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w ;", PieceColour::White, ""},
  };
  for (const NotesRow& row : rows) {
    Position position;
    FenNotes notes;
    const Status status = ParseFen(row.text, position, notes);
    ASSERT_TRUE(status.ok()) << row.text << ": " << status.message();
    EXPECT_EQ(FormatPlacement(position), "6k1/5ppp/8/8/8/8/8/R5K1") << row.text;
    EXPECT_EQ(notes.sideToMove, row.side) << row.text;
    EXPECT_EQ(notes.comment, row.comment) << row.text;
  }
  // A record that fails leaves the notes as they were.
  Position position;
  FenNotes notes{PieceColour::Black, "kept"};
  EXPECT_FALSE(ParseFen("8/8/8/8/8/8/8/8 x ; remark", position, notes).ok());
  EXPECT_EQ(notes.sideToMove, PieceColour::Black);
  EXPECT_EQ(notes.comment, "kept");
}

struct StrictRow {
  const char* name;
  std::string text;
  const char* message;
};

TEST_F(FenTest, RefusesWhatItCannotReadWithTheReason) {
  const StrictRow rows[] = {
      {"empty", "", "There is no FEN position in the text"},
      {"blanks", " \r\n ", "There is no FEN position in the text"},
      {"seven ranks", "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR",
       "The placement has 7 ranks, not 8"},
      {"nine ranks", "rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR",
       "The placement has 9 ranks, not 8"},
      {"one rank", "rnbqkbnr", "The placement has 1 rank, not 8"},
      {"not a piece", "rnbqkbnr/pppppppp/3x4/8/8/8/PPPPPPPP/RNBQKBNR",
       "Rank 6: 'x' is not a piece letter"},
      {"board glyph", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN+",
       "Rank 1: '+' is not a piece letter"},
      {"non-ASCII", "rnbqkbn\xC3\xA9/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
       "Rank 8: byte 0xC3 is not a piece letter"},
      {"nine squares", "rnbqkbnr/pppppppp/8/8/8/p8/PPPPPPPP/RNBQKBNR", "Rank 3 has 9 squares"},
      {"seven squares", "rnbqkbnr/pppppppp/8/8/8/7/PPPPPPPP/RNBQKBNR", "Rank 3 has 7 squares"},
      {"empty rank", "rnbqkbnr//8/8/8/8/PPPPPPPP/RNBQKBNR", "Rank 7 has 0 squares"},
      {"count nine", "rnbqkbnr/pppppppp/8/9/8/8/PPPPPPPP/RNBQKBNR",
       "Rank 5: '9' is no count of empty squares (1 to 8)"},
      {"count zero", "rnbqkbnr/pppppppp/8/08/8/8/PPPPPPPP/RNBQKBNR",
       "Rank 5: '0' is no count of empty squares (1 to 8)"},
      {"side to move", "8/8/8/8/8/8/8/8 x", "Side to move 'x' is not w or b"},
      {"castling", "8/8/8/8/8/8/8/8 w KQkqK",
       "Castling rights 'KQkqK' are not - or letters of KQkq"},
      {"en passant", "8/8/8/8/8/8/8/8 w - e5",
       "En passant square 'e5' is not - or a square on rank 3 or 6"},
      {"halfmove clock", "8/8/8/8/8/8/8/8 w - - -1", "Halfmove clock '-1' is not a number"},
      {"move number", "8/8/8/8/8/8/8/8 w - - 0 one", "Move number 'one' is not a number"},
      {"seven fields", "8/8/8/8/8/8/8/8 w - - 0 1 extra",
       "A FEN record has at most 6 fields; this one has 7"},
      {"two positions", "8/8/8/8/8/8/8/8\n8/8/8/8/8/8/8/8",
       "Side to move '8/8/8/8/8/8/8/8' is not w or b"},
      {"other tag", "[Event \"Casual game\"]",
       "The tag [Event ...] holds no position; only [FEN \"...\"] does"},
      {"open tag", "[FEN \"8/8/8/8/8/8/8/8", "The tag is not of the form [FEN \"...\"]"},
      {"text after tag", "[FEN \"8/8/8/8/8/8/8/8\"] 1. e4",
       "The tag is not of the form [FEN \"...\"]"},
      {"empty tag", "[FEN \"  \"]", "There is no FEN position in the text"},
  };
  for (const StrictRow& row : rows) {
    Position position;
    position.Put({1, 1}, {PieceKind::Rook, PieceColour::White});
    const Position before = position;
    const Status status = ParseFen(row.text, position);
    EXPECT_FALSE(status.ok()) << row.name;
    EXPECT_EQ(status.message(), row.message) << row.name;
    EXPECT_EQ(position, before) << row.name;
  }
}

}  // namespace
