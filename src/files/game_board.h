// A game's diagram on the editor's board: from pasted PGN text or a PGN file.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"
#include "board/position.h"
#include "board/program_state.h"

// The first diagram of the first game in PGN text: the position at its first diagram
// marker, or after its last move. Fails as a game that cannot be replayed fails
// ("game 1, 17...Nbd7: no knight can reach d7"), or "There is no game in the text".
Status FirstGameDiagram(std::string_view text, ChessPosition& position);

// Shows the first diagram of a PGN file on the board, as a board file is opened: the
// caption names the file, and Save proposes a web page of its name. Only the file's
// first game is read.
Status LoadGameFile(ProgramState& state, const std::string& path);
