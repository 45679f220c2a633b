// EPD records: a position of four fields and its operations, as test suites write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "board/position.h"

// One operation: its opcode and operands, a quoted operand without its quotes.
struct EpdOperation {
  std::string opcode;
  std::vector<std::string> operands;
};

// A line of an EPD file as a diagram: the whole position (the clocks from "hmvc" and
// "fmvn" when given), its remark the caption from "id" and the comments "c0" .. "c9"
// (joined by ". "), and the answer from "bm" (the best moves) or "am" (the moves to
// avoid): "bm Qg6", "am Qxb2".
struct EpdDiagram {
  ChessPosition position;
  std::vector<EpdOperation> operations;
  std::string answer;
};

// Reads "4k3/8/8/8/8/8/8/4K3 w - - bm Kd2; id \"Test 1\";": the four fields, then each
// operation up to its ";" (a ";" inside quotes is the operand's own; the last may lack
// it). Fails with the reason ("an EPD line has four fields before its operations",
// "the operation 'id \"x' has an unclosed quote", or what is wrong with the position),
// the diagram unchanged.
Status ReadEpdLine(std::string_view line, EpdDiagram& diagram);

// "[%bm Qg6]" or "[%am Qxb2]": the answer as a FEN remark keeps it for a later run;
// empty for none.
std::string AnswerCommand(const std::string& answer);

// The answer a FEN line's remark keeps in such a command, "bm Qg6"; empty for none.
std::string AnswerOfRemark(std::string_view line);
