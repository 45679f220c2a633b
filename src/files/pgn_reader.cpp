// The PGN reader: a byte-by-byte scanner of tags, comments, variations and moves.
#include "files/pgn_reader.h"

#include "base/ascii_blank.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendCapped(std::string& text, char c) {
  if (text.size() < kMaxPgnText) text += c;
}

// The glyph of a mark written apart from its move, 0 for none.
int MarkGlyph(std::string_view mark) {
  constexpr std::string_view kMarks[] = {"!", "?", "!!", "??", "!?", "?!"};
  for (int i = 0; i < 6; ++i)
    if (mark == kMarks[i]) return i + 1;
  return 0;
}

std::string Trimmed(const std::string& text) { return std::string(TrimAsciiBlanks(text)); }

}  // namespace

std::string PgnGame::Tag(std::string_view name) const {
  for (const PgnTag& tag : tags)
    if (tag.name == name) return tag.value;
  return {};
}

void PgnReader::Feed(std::string_view bytes) {
  constexpr char kMark[] = "\xEF\xBB\xBF";
  for (char c : bytes) {
    // A byte-order mark at the very start is no part of the text.
    if (taken_ < 3) {
      if (c == kMark[taken_]) {
        ++taken_;
        continue;
      }
      taken_ = 3;
    }
    Take(c);
  }
}

void PgnReader::Finish() {
  if (mode_ == Mode::Comment) EndComment();
  if (mode_ == Mode::Tag || mode_ == Mode::TagValue || mode_ == Mode::TagValueEscape) EndTag();
  EndToken();
  mode_ = Mode::Movetext;
  if (GameStarted() || !game_.result.empty()) EndGame();
}

void PgnReader::Take(char c) {
  const bool atLineStart = lineStart_;
  lineStart_ = c == '\n';
  if (c == '\n') ++line_;
  switch (mode_) {
    case Mode::Comment:
      if (c == '}') {
        EndComment();
        mode_ = Mode::Movetext;
      } else {
        AppendCapped(text_, c);
      }
      return;
    case Mode::LineComment:
      if (c == '\n') {
        EndComment();
        mode_ = Mode::Movetext;
      } else if (c != '\r') {
        AppendCapped(text_, c);
      }
      return;
    case Mode::Escape:
      if (c == '\n') mode_ = Mode::Movetext;
      return;
    case Mode::Tag:
      if (c == '"') {
        mode_ = Mode::TagValue;
        text_ += '\0';  // between name and value
      } else if (c == ']') {
        EndTag();
        mode_ = Mode::Movetext;
      } else {
        AppendCapped(text_, c);
      }
      return;
    case Mode::TagValue:
      if (c == '\\') {
        mode_ = Mode::TagValueEscape;
      } else if (c == '"') {
        mode_ = Mode::Tag;
        text_ += '\0';  // the value is closed; the rest up to ] is dropped
      } else if (c == '\n') {
        // A value left open at the line's end: the tag ends with the line.
        EndTag();
        mode_ = Mode::Movetext;
      } else {
        AppendCapped(text_, c);
      }
      return;
    case Mode::TagValueEscape:
      AppendCapped(text_, c);
      mode_ = Mode::TagValue;
      return;
    case Mode::Movetext:
      break;
  }

  if (atLineStart && c == '%') {
    EndToken();
    mode_ = Mode::Escape;
    return;
  }
  switch (c) {
    case '{':
      EndToken();
      text_.clear();
      mode_ = Mode::Comment;
      return;
    case ';':
      EndToken();
      text_.clear();
      mode_ = Mode::LineComment;
      return;
    case '(':
      EndToken();
      ++depth_;
      return;
    case ')':
      EndToken();
      if (depth_ > 0) --depth_;
      return;
    case '[':
      EndToken();
      if (depth_ > 0) return;
      // Tags after moves begin the next game, whether or not a result ended this one.
      if (!game_.moves.empty() || !game_.result.empty()) EndGame();
      text_.clear();
      mode_ = Mode::Tag;
      return;
    case '$':
      EndToken();
      token_.assign(1, '$');
      return;
    default:
      break;
  }
  if (IsAsciiBlank(c) || c == ']' || c == '}') {
    EndToken();
    return;
  }
  if (token_.size() < 256) token_ += c;
}

void PgnReader::EndToken() {
  if (token_.empty()) return;
  std::string token = std::move(token_);
  token_.clear();
  if (depth_ > 0) return;
  if (!game_.result.empty()) return;  // what follows a result until the next tags

  if (token[0] == '$') {
    int glyph = 0;
    for (std::size_t i = 1; i < token.size() && IsDigit(token[i]) && glyph < 1000; ++i) glyph = glyph * 10 + (token[i] - '0');
    if (token.size() > 1 && !game_.moves.empty()) game_.moves.back().nags.push_back(glyph);
    return;
  }
  if (token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*") {
    if (game_.line == 0) game_.line = line_;
    game_.result = token;
    EndGame();
    return;
  }
  // A move number, with its dots, before the move or alone.
  std::size_t digits = 0;
  while (digits < token.size() && IsDigit(token[digits])) ++digits;
  std::size_t dots = digits;
  while (dots < token.size() && token[dots] == '.') ++dots;
  if (digits == token.size()) return;
  if (dots > digits) token.erase(0, dots);
  while (!token.empty() && token[0] == '.') token.erase(0, 1);
  if (token.empty() || token == "e.p." || token == "ep") return;
  if (const int glyph = MarkGlyph(token); glyph != 0) {
    if (!game_.moves.empty()) game_.moves.back().nags.push_back(glyph);
    return;
  }
  if (game_.line == 0) game_.line = line_;
  PgnMove move;
  move.san = std::move(token);
  move.line = line_;
  game_.moves.push_back(std::move(move));
}

void PgnReader::EndComment() {
  const std::string comment = Trimmed(text_);
  text_.clear();
  if (depth_ > 0 || !game_.result.empty() || comment.empty()) return;
  std::string& into = game_.moves.empty() ? game_.opening : game_.moves.back().comment;
  if (!into.empty()) into += ' ';
  into += comment;
  if (game_.line == 0) game_.line = line_;
}

void PgnReader::EndTag() {
  // text_ holds the name, a NUL, the value and, once closed, another NUL.
  const std::size_t split = text_.find('\0');
  PgnTag tag;
  tag.name = Trimmed(text_.substr(0, split));
  if (split != std::string::npos) {
    const std::size_t close = text_.find('\0', split + 1);
    tag.value = text_.substr(split + 1, close == std::string::npos ? std::string::npos : close - split - 1);
  }
  text_.clear();
  if (tag.name.empty()) return;
  if (game_.line == 0) game_.line = line_;
  game_.tags.push_back(std::move(tag));
}

void PgnReader::EndGame() {
  game_.number = ++games_;
  sink_(game_);
  game_ = PgnGame{};
  depth_ = 0;
}

bool LooksLikePgn(std::string_view text) {
  // A tag pair other than a FEN tag at the start of a line.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '[' || (at > 0 && text[at - 1] != '\n')) continue;
    std::size_t end = at + 1;
    while (end < text.size() && !IsAsciiBlank(text[end]) && text[end] != '"') ++end;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    while (end < text.size() && IsAsciiBlank(text[end])) ++end;
    if (!name.empty() && name != "FEN" && end < text.size() && text[end] == '"') return true;
  }
  // A numbered move, "1.e4" or "1. e4", in what comes before any remark.
  const std::string_view record = text.substr(0, text.find(';'));
  for (std::size_t at = record.find("1."); at != std::string_view::npos; at = record.find("1.", at + 1)) {
    if (at > 0 && !IsAsciiBlank(record[at - 1])) continue;
    std::size_t next = at + 2;
    while (next < record.size() && (record[next] == '.' || IsAsciiBlank(record[next]))) ++next;
    if (next < record.size() && ((record[next] >= 'a' && record[next] <= 'h') || std::string_view("KQRBNOP0").find(record[next]) != std::string_view::npos))
      return true;
  }
  return false;
}
