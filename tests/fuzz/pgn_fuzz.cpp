// The PGN reader and the replay of its games on any bytes: reading in pieces gives the
// same games as reading at once, every game replays or is refused with a reason, and
// every diagram's FEN record reads back as the same position.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "chess/board_position.h"
#include "chess/position.h"
#include "files/game_diagrams.h"
#include "files/pgn_reader.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Each game as text that tells games apart: its moves, comments and tags.
std::string Summary(const PgnGame& game) {
  std::string text = game.result + '|' + game.opening + '|';
  for (const PgnTag& tag : game.tags) text += tag.name + '=' + tag.value + ';';
  for (const PgnMove& move : game.moves) {
    text += move.san + '{' + move.comment + '}';
    for (int nag : move.nags) text += '$' + std::to_string(nag);
  }
  return text;
}

std::vector<std::string> Read(std::string_view bytes, std::size_t firstStep) {
  std::vector<std::string> games;
  PgnReader reader([&games](PgnGame& game) {
    games.push_back(Summary(game));
    for (DiagramChoice::Kind kind : {DiagramChoice::Kind::Marked, DiagramChoice::Kind::Every}) {
      DiagramChoice choice;
      choice.kind = kind;
      std::vector<GameDiagram> diagrams;
      const Status replayed = GameDiagrams(game, choice, diagrams);
      Check(replayed.ok() ? !diagrams.empty() : !replayed.message().empty());
      for (const GameDiagram& diagram : diagrams) {
        const chess::Position position = chess::FromRecord(diagram.position);
        chess::Position again;
        Check(chess::ParseFenRecord(chess::FenOf(position), again).ok());
        Check(chess::FenOf(again) == chess::FenOf(position));
      }
    }
  });
  std::size_t at = 0;
  std::size_t step = firstStep;
  while (at < bytes.size()) {
    const std::string_view piece = bytes.substr(at, step);
    at += piece.size();
    reader.Feed(piece);
    step = static_cast<unsigned char>(piece.back()) % 13 + 1;
  }
  reader.Finish();
  return games;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(Read(bytes, bytes.size() + 1) == Read(bytes, size == 0 ? 1 : data[0] % 7 + 1));
  return 0;
}
