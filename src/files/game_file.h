// Whole PGN and EPD files read in pieces, their diagrams handed on one by one.
#pragma once

#include <functional>
#include <string>

#include "base/status.h"
#include "board/position.h"
#include "files/game_diagrams.h"

// A diagram of a game or test file: where it comes from (the line its game or record
// starts on), the whole position with its caption as remark, or why there is none;
// and for test suites the answer ("bm Qg6").
struct FileDiagram {
  int line = 0;
  ChessPosition position;
  std::string answer;
  Status problem = Status::Ok();
};

using DiagramSink = std::function<void(FileDiagram&)>;

// Reads a PGN file game by game, holding one game at a time, and gives the chosen
// diagrams of each; a game that cannot be replayed gives one diagram with its problem
// ("game 3, 17...Nbd7: no knight can reach d7"). Fails when the file cannot be read or
// holds no game.
Status ReadPgnFile(const std::string& path, const DiagramChoice& choice, const DiagramSink& sink);

// Reads an EPD file line by line: one diagram for each line that holds a record, with
// its problem when the line cannot be read. Fails when the file cannot be read or holds
// no record.
Status ReadEpdFile(const std::string& path, const DiagramSink& sink);
