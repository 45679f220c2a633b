// Reading PGN and EPD files in pieces into diagrams.
#include "files/game_file.h"

#include <vector>

#include "files/epd.h"
#include "files/fen_file.h"
#include "files/pgn_reader.h"
#include "platform/file_io.h"

namespace {

// Feeds the whole file to a streaming reader in pieces, then lets it finish its last record.
template <typename Reader>
Status FeedWholeFile(const std::string& path, Reader& reader) {
  if (Status read = ReadFileInPieces(path,
                                     [&reader](std::string_view piece) {
                                       reader.Feed(piece);
                                       return true;
                                     });
      !read.ok())
    return read;
  reader.Finish();
  return Status::Ok();
}

}  // namespace

Status ReadPgnFile(const std::string& path, const DiagramChoice& choice, const DiagramSink& sink) {
  int games = 0;
  PgnReader reader([&](PgnGame& game) {
    if (game.moves.empty() && game.tags.empty()) return;
    ++games;
    std::vector<GameDiagram> diagrams;
    if (Status replayed = GameDiagrams(game, choice, diagrams); !replayed.ok()) {
      FileDiagram failed;
      failed.line = game.line;
      failed.problem = replayed;
      sink(failed);
      return;
    }
    for (GameDiagram& diagram : diagrams) {
      FileDiagram found;
      found.line = game.line;
      found.position = std::move(diagram.position);
      sink(found);
    }
  });
  if (Status read = FeedWholeFile(path, reader); !read.ok()) return read;
  if (games == 0) return Status::Fail("holds no PGN game");
  return Status::Ok();
}

Status ReadEpdFile(const std::string& path, const DiagramSink& sink) {
  int records = 0;
  FenLineReader reader([&](int number, const std::string& line, bool tooLong) {
    if (!tooLong && line.find_first_not_of(" \t\r\f\v") == std::string::npos) return;
    ++records;
    FileDiagram diagram;
    diagram.line = number;
    if (tooLong) {
      diagram.problem = Status::Fail(FenLineTooLong(number));
    } else {
      EpdDiagram read;
      diagram.problem = ReadEpdLine(line, read);
      diagram.position = std::move(read.position);
      diagram.answer = std::move(read.answer);
    }
    sink(diagram);
  });
  if (Status read = FeedWholeFile(path, reader); !read.ok()) return read;
  if (records == 0) return Status::Fail("holds no EPD record");
  return Status::Ok();
}
