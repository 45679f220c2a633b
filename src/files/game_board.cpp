// Putting the first diagram of a game on the editor's board.
#include "files/game_board.h"

#include <optional>
#include <vector>

#include "board/board_text.h"
#include "board/editor_position.h"
#include "board/fen.h"
#include "files/board_file.h"
#include "files/file_names.h"
#include "files/game_diagrams.h"
#include "files/pgn_reader.h"
#include "platform/file_io.h"

namespace {

// Reads games until the first one is complete, and keeps its first diagram or why it
// has none.
class FirstGame {
 public:
  FirstGame()
      : reader_([this](PgnGame& game) {
          if (done_ || (game.moves.empty() && game.tags.empty())) return;
          done_ = true;
          std::vector<GameDiagram> diagrams;
          status_ = GameDiagrams(game, DiagramChoice{}, diagrams);
          if (status_.ok()) position_ = diagrams.front().position;
        }) {}

  bool Feed(std::string_view text) {
    reader_.Feed(text);
    return !done_;
  }
  Status Finish(ChessPosition& position) {
    if (!done_) reader_.Finish();
    if (!done_) return Status::Fail("There is no game in the text");
    if (status_.ok()) position = position_;
    return status_;
  }

 private:
  PgnReader reader_;
  bool done_ = false;
  Status status_ = Status::Ok();
  ChessPosition position_;
};

}  // namespace

Status FirstGameDiagram(std::string_view text, ChessPosition& position) {
  FirstGame first;
  first.Feed(text);
  return first.Finish(position);
}

Status LoadGameFile(ProgramState& state, const std::string& path) {
  FirstGame first;
  if (Status read = ReadFileInPieces(path, [&first](std::string_view piece) { return first.Feed(piece); }); !read.ok())
    return read;
  ChessPosition position;
  if (Status found = first.Finish(position); !found.ok()) return found;
  if (Status framed = FrameBoardText(state.board, state.tables.borders, state.settings,
                                     BoardListFromPlacement(state.tables.glyphs, position.placement));
      !framed.ok())
    return framed;
  TakePositionFields(state, position);
  state.webPageName = WebPageNameFor(path);
  state.caption = FileCaption(path);
  return Status::Ok();
}
