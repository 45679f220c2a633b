// Replaying a game's main line and choosing its diagrams.
#include "files/game_diagrams.h"

#include "board/annotations.h"
#include "chess/board_position.h"
#include "chess/move_generation.h"
#include "chess/san.h"

namespace {

bool Known(const std::string& value) { return !value.empty() && value.find_first_not_of("?-. ") != std::string::npos; }

// Takes the diagram markers out of a comment; whether there was one.
bool TakeMarker(std::string& comment) {
  bool marked = false;
  for (std::size_t at = comment.find("[#]"); at != std::string::npos; at = comment.find("[#]")) {
    comment.erase(at, 3);
    marked = true;
  }
  const std::size_t begin = comment.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) {
    comment.clear();
    return marked;
  }
  comment = comment.substr(begin, comment.find_last_not_of(" \t\r\n") + 1 - begin);
  if (comment == "#") {
    comment.clear();
    return true;
  }
  return marked;
}

}  // namespace

std::optional<DiagramChoice> ParseDiagramChoice(std::string_view text) {
  DiagramChoice choice;
  if (text == "end") {
    choice.kind = DiagramChoice::Kind::End;
    return choice;
  }
  if (text == "every") {
    choice.kind = DiagramChoice::Kind::Every;
    return choice;
  }
  if (text.size() < 2 || text.size() > 5) return std::nullopt;
  const char side = text.back();
  if (side != 'w' && side != 'b') return std::nullopt;
  int number = 0;
  for (char c : text.substr(0, text.size() - 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number == 0) return std::nullopt;
  choice.kind = DiagramChoice::Kind::Move;
  choice.moveNumber = number;
  choice.blackMove = side == 'b';
  return choice;
}

bool IsDiagramGlyph(int nag) { return nag == 201 || nag == 220 || nag == 221; }

std::string GameTitle(const PgnGame& game) {
  std::string title;
  const std::string white = game.Tag("White");
  const std::string black = game.Tag("Black");
  if (Known(white) && Known(black)) {
    title = white + " - " + black;
  } else if (Known(white) || Known(black)) {
    title = Known(white) ? white : black;
  }
  std::string event = Known(game.Tag("Event")) ? game.Tag("Event") : std::string();
  const std::string date = game.Tag("Date");
  // Appended, not "text" + std::string: GCC 12 warns falsely of overlapping copies there
  // (-Wrestrict) in optimized builds.
  if (date.size() >= 4 && date.substr(0, 4).find_first_not_of("0123456789") == std::string::npos)
    event.append(event.empty() ? "" : " ").append(date, 0, 4);
  if (!event.empty()) title.append(title.empty() ? "" : ", ").append(event);
  return title;
}

Status GameDiagrams(const PgnGame& game, const DiagramChoice& choice, std::vector<GameDiagram>& diagrams) {
  const std::string label = "game " + std::to_string(game.number);
  chess::Position position = chess::StartingPosition();
  if (const std::string fen = game.Tag("FEN"); !fen.empty()) {
    if (Status set = chess::ParseFenRecord(fen, position); !set.ok())
      return Status::Fail(label + ", [FEN \"" + fen + "\"]: " + set.message());
  }
  const std::string title = GameTitle(game);

  std::vector<GameDiagram> found;
  std::optional<GameDiagram> last;
  // The diagram of the position reached, with the comment after its move.
  auto diagramOf = [&](const std::string& move, std::string comment) -> std::optional<GameDiagram> {
    RemarkAnnotations remark;
    if (std::string error = ReadRemarkAnnotations(comment, remark); !error.empty()) {
      // Drawing commands the reader cannot draw are left out, not the diagram.
      remark = RemarkAnnotations{};
      remark.rest = comment;
      std::size_t open;
      while ((open = remark.rest.find("[%")) != std::string::npos) {
        const std::size_t close = remark.rest.find(']', open);
        remark.rest.erase(open, close == std::string::npos ? std::string::npos : close + 1 - open);
      }
    }
    GameDiagram diagram;
    diagram.position = chess::ToRecord(position);
    diagram.position.annotations = std::move(remark.annotations);
    diagram.move = move;
    std::string caption = title;
    const std::string where = move.empty() ? std::string("at the start") : "after " + move;
    caption += (caption.empty() ? "" : ", ") + where;
    if (!remark.rest.empty()) caption += ". " + remark.rest;
    diagram.position.remark = caption;
    return diagram;
  };

  std::string opening = game.opening;
  const bool openingMarked = TakeMarker(opening);
  if (openingMarked && choice.kind == DiagramChoice::Kind::Marked) found.push_back(*diagramOf("", opening));
  if (game.moves.empty() || choice.kind == DiagramChoice::Kind::End || choice.kind == DiagramChoice::Kind::Marked)
    last = diagramOf("", opening);
  bool marked = openingMarked;

  for (const PgnMove& written : game.moves) {
    chess::Move move;
    const std::string number =
        std::to_string(position.fullmoveNumber) + (position.sideToMove == chess::Colour::White ? "." : "...");
    if (Status read = chess::ReadSan(position, written.san, move); !read.ok())
      return Status::Fail(label + ", " + number + written.san + ": " + read.message());
    const bool wasBlack = position.sideToMove == chess::Colour::Black;
    const int moveNumber = position.fullmoveNumber;
    const std::string san = number + chess::SanOf(position, move);
    chess::PlayMove(position, move);

    std::string comment = written.comment;
    bool here = TakeMarker(comment);
    for (int nag : written.nags) here = here || IsDiagramGlyph(nag);
    switch (choice.kind) {
      case DiagramChoice::Kind::Marked:
        if (here) {
          found.push_back(*diagramOf(san, comment));
          marked = true;
        }
        break;
      case DiagramChoice::Kind::Every:
        found.push_back(*diagramOf(san, comment));
        break;
      case DiagramChoice::Kind::Move:
        if (moveNumber == choice.moveNumber && wasBlack == choice.blackMove) found.push_back(*diagramOf(san, comment));
        break;
      case DiagramChoice::Kind::End:
        break;
    }
    if (choice.kind == DiagramChoice::Kind::Marked || choice.kind == DiagramChoice::Kind::End) {
      if (&written == &game.moves.back()) last = diagramOf(san, comment);
    }
  }

  if (choice.kind == DiagramChoice::Kind::End || (choice.kind == DiagramChoice::Kind::Marked && !marked)) {
    found.push_back(*last);
  } else if (choice.kind == DiagramChoice::Kind::Every && found.empty()) {
    found.push_back(*diagramOf("", opening));
  } else if (choice.kind == DiagramChoice::Kind::Move && found.empty()) {
    return Status::Fail(label + " has no move " + std::to_string(choice.moveNumber) + " for " +
                        (choice.blackMove ? "Black" : "White"));
  }
  diagrams = std::move(found);
  return Status::Ok();
}
