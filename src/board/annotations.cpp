// Reading arrows and marked squares from options and from remarks.
#include "board/annotations.h"

#include <string_view>

#include "base/ascii_blank.h"

namespace {

std::optional<BoardArrow> ParseMove(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  const std::optional<Square> from = ParseSquareName(text.substr(0, 2));
  const std::optional<Square> to = ParseSquareName(text.substr(2, 2));
  if (!from || !to || *from == *to) return std::nullopt;
  return BoardArrow{*from, *to, kDefaultAnnotationColour};
}

// Appended, not "text" + std::string: GCC 12 warns falsely of overlapping copies there
// (-Wrestrict) in optimized builds.
std::string NotAMove(std::string_view text) {
  return std::string("'").append(text).append("' is not a move from one square to another");
}

std::string NotASquare(std::string_view text) {
  return std::string("'").append(text).append("' is not a square");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "RRGGBB", as the colour options take them.
std::optional<Colour> ParseHexColour(std::string_view text) {
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  int value[3] = {};
  for (std::size_t i = 0; i < 6; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    value[i / 2] = value[i / 2] * 16 + digit;
  }
  return RgbColour(value[0], value[1], value[2]);
}

// "what" or "what:#RRGGBB": the part before the colour, and the colour.
std::string SplitColour(const std::string& text, std::string_view& what, Colour& colour) {
  const std::size_t colon = text.find(':');
  what = std::string_view(text).substr(0, colon);
  colour = kDefaultAnnotationColour;
  if (colon == std::string::npos) return {};
  const std::string_view named = std::string_view(text).substr(colon + 1);
  const std::optional<Colour> parsed = ParseHexColour(named);
  if (!parsed) return std::string("'").append(named).append("' is not a colour #RRGGBB");
  colour = *parsed;
  return {};
}

std::optional<Colour> ColourOfLetter(char letter) {
  const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  for (const AnnotationColour& entry : kAnnotationColours) {
    if (entry.letter == upper) return entry.colour;
  }
  return std::nullopt;
}

// The commands of remarks, each entry a colour letter and what it colours.
enum class CommandKind { Arrows, Marks };
struct RemarkCommand {
  std::string_view name;
  CommandKind kind;
};
constexpr RemarkCommand kRemarkCommands[] = {{"[%cal", CommandKind::Arrows},
                                             {"[%csl", CommandKind::Marks}};

std::string ReadEntry(CommandKind kind, std::string_view entry, BoardAnnotations& into) {
  if (entry.empty()) return "an entry between commas is empty";
  const std::optional<Colour> colour = ColourOfLetter(entry[0]);
  if (!colour) return std::string("'").append(1, entry[0]).append("' is not a colour (G, R, Y or B)");
  const std::string_view what = entry.substr(1);
  if (kind == CommandKind::Arrows) {
    std::optional<BoardArrow> arrow = ParseMove(what);
    if (!arrow) return NotAMove(what);
    arrow->colour = *colour;
    into.arrows.push_back(*arrow);
  } else {
    const std::optional<Square> square = ParseSquareName(what);
    if (!square) return NotASquare(what);
    into.marks.push_back({*square, *colour});
  }
  return {};
}

}  // namespace

void BoardAnnotations::Add(const BoardAnnotations& more) {
  arrows.insert(arrows.end(), more.arrows.begin(), more.arrows.end());
  marks.insert(marks.end(), more.marks.begin(), more.marks.end());
}

std::optional<Square> ParseSquareName(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  const char file = text[0] >= 'A' && text[0] <= 'H' ? static_cast<char>(text[0] - 'A' + 'a')
                                                     : text[0];
  if (file < 'a' || file > 'h' || text[1] < '1' || text[1] > '8') return std::nullopt;
  return Square{file - 'a' + 1, text[1] - '0'};
}

std::string SquareName(Square square) {
  return {static_cast<char>('a' + square.file - 1), static_cast<char>('0' + square.rank)};
}

std::string ParseArrowOption(const std::string& text, BoardArrow& arrow) {
  std::string_view move;
  Colour colour = kDefaultAnnotationColour;
  if (std::string error = SplitColour(text, move, colour); !error.empty()) return error;
  const std::optional<BoardArrow> parsed = ParseMove(move);
  if (!parsed) return NotAMove(move);
  arrow = {parsed->from, parsed->to, colour};
  return {};
}

std::string ParseMarkOption(const std::string& text, MarkedSquare& mark) {
  std::string_view name;
  Colour colour = kDefaultAnnotationColour;
  if (std::string error = SplitColour(text, name, colour); !error.empty()) return error;
  const std::optional<Square> square = ParseSquareName(name);
  if (!square) return NotASquare(name);
  mark = {*square, colour};
  return {};
}

std::string ReadRemarkAnnotations(const std::string& remark, RemarkAnnotations& read) {
  RemarkAnnotations found;
  std::string rest;
  // The text around a command that is cut out must not close up into a command of its
  // own ("[" before it and "%" after it), which the remark written out again would hold.
  const auto keep = [&rest](std::string_view piece) {
    if (!rest.empty() && rest.back() == '[' && !piece.empty() && piece.front() == '%') {
      rest += ' ';
    }
    rest.append(piece);
  };
  std::size_t at = 0;
  while (at < remark.size()) {
    const std::size_t open = remark.find("[%", at);
    if (open == std::string::npos) {
      keep(std::string_view(remark).substr(at));
      break;
    }
    keep(std::string_view(remark).substr(at, open - at));
    const std::size_t close = remark.find(']', open);
    if (close == std::string::npos) return std::string("'").append(remark, open).append("' has no closing ']'");
    const std::string whole = remark.substr(open, close + 1 - open);
    // One bracket may hold several commands, each from its "%" to the next.
    std::string_view body = std::string_view(remark).substr(open + 1, close - open - 1);
    while (!body.empty()) {
      std::size_t next = body.find('%', 1);
      const std::string_view text = body.substr(1, next == std::string_view::npos ? body.size() - 1 : next - 1);
      body.remove_prefix(next == std::string_view::npos ? body.size() : next);
      std::size_t nameEnd = 0;
      while (nameEnd < text.size() && !IsAsciiBlank(text[nameEnd])) ++nameEnd;
      const RemarkCommand* command = nullptr;
      for (const RemarkCommand& entry : kRemarkCommands)
        if (entry.name.substr(2) == text.substr(0, nameEnd)) command = &entry;
      // The commands of other tools (clocks, evaluations, their own drawings) are dropped.
      if (command == nullptr) continue;
      std::string_view entries = TrimAsciiBlanks(text.substr(nameEnd));
      while (!entries.empty()) {
        const std::size_t comma = entries.find(',');
        const std::string_view entry = TrimAsciiBlanks(entries.substr(0, comma));
        if (std::string error = ReadEntry(command->kind, entry, found.annotations); !error.empty())
          return whole + ": " + error;
        if (comma == std::string_view::npos) break;
        entries.remove_prefix(comma + 1);
        entries = TrimAsciiBlanks(entries);  // a comma at the end is left by some tools, and ignored
      }
    }
    at = close + 1;
    // The blanks either side of a command cut out of a sentence close up to one.
    if (rest.empty() || IsAsciiBlank(rest.back())) {
      while (at < remark.size() && IsAsciiBlank(remark[at])) ++at;
    }
    // A "[" and a "%" that meet where a command was cut out would open a command that was
    // never written: a blank keeps them apart, so that the rest reads back as it is.
    if (!rest.empty() && rest.back() == '[' && at < remark.size() && remark[at] == '%')
      rest += ' ';
  }
  found.rest = std::string(TrimAsciiBlanks(rest));
  read = std::move(found);
  return {};
}
