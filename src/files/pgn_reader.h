// Reading PGN text game by game as it streams in.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One move of a game's main line as written, with what follows it there: the comments
// (joined by a blank) and the numeric annotation glyphs ("!" is 1, "?" 2, "!!" 3, "??"
// 4, "!?" 5, "?!" 6, "$n" is n).
struct PgnMove {
  std::string san;
  std::string comment;
  std::vector<int> nags;
  int line = 0;  // where the move stands in the file
};

struct PgnTag {
  std::string name;
  std::string value;
};

// One game: its tags, the comment before its first move, its main line and its result
// ("1-0", "0-1", "1/2-1/2", "*", or empty when the text gave none). Variations are read
// past: only the main line is kept.
struct PgnGame {
  int number = 0;  // from 1, in the order of the file
  int line = 0;    // where the game starts
  std::vector<PgnTag> tags;
  std::string opening;  // the comment before the first move
  std::vector<PgnMove> moves;
  std::string result;

  // The value of a tag, empty when the game has none.
  std::string Tag(std::string_view name) const;
};

// The games of PGN text fed in pieces of any size: each game goes to the sink once it
// is complete (at its result, at the tags of the next game, or at the end of the
// text), so that only one game is held at a time. Reads what the import format allows
// and what programs write beside it: "{...}" and ";" comments, "(...)" variations to
// any depth, "$n" glyphs and "!"/"?" marks apart from their move, move numbers with
// or without a blank ("12.e4", "12...Nf6"), "%" escape lines, a UTF-8 byte-order mark.
// A comment or tag longer than kMaxPgnText is cut there, so that no input makes the
// reader hold more.
inline constexpr std::size_t kMaxPgnText = 16 * 1024;

class PgnReader {
 public:
  using Sink = std::function<void(PgnGame&)>;
  explicit PgnReader(Sink sink) : sink_(std::move(sink)) {}

  void Feed(std::string_view bytes);
  void Finish();

 private:
  enum class Mode { Movetext, Comment, LineComment, Escape, Tag, TagValue, TagValueEscape };

  void Take(char c);
  void EndToken();
  void EndComment();
  void EndTag();
  void EndGame();
  bool GameStarted() const { return !game_.tags.empty() || !game_.moves.empty() || !game_.opening.empty(); }

  Sink sink_;
  PgnGame game_;
  Mode mode_ = Mode::Movetext;
  std::string token_;
  std::string text_;  // the comment or tag being read
  int depth_ = 0;     // of variations
  int line_ = 1;
  int games_ = 0;
  bool lineStart_ = true;
  std::size_t taken_ = 0;
};

// Whether a text looks like PGN rather than a FEN record: it has a tag pair or a
// numbered move.
bool LooksLikePgn(std::string_view text);
