// Reading EPD lines into whole positions with their captions and answers.
#include "files/epd.h"

#include "base/ascii_blank.h"
#include "chess/board_position.h"
#include "chess/position.h"

namespace {

// Splits the operations part at the semicolons outside quotes.
Status ReadOperations(std::string_view text, std::vector<EpdOperation>& operations) {
  while (!TrimAsciiBlanks(text).empty()) {
    text = TrimAsciiBlanks(text);
    EpdOperation operation;
    std::size_t at = 0;
    while (at < text.size() && !IsAsciiBlank(text[at]) && text[at] != ';') ++at;
    operation.opcode = std::string(text.substr(0, at));
    while (at < text.size() && text[at] != ';') {
      if (IsAsciiBlank(text[at])) {
        ++at;
        continue;
      }
      std::string operand;
      if (text[at] == '"') {
        const std::size_t close = text.find('"', at + 1);
        if (close == std::string_view::npos)
          return Status::Fail("the operation '" + std::string(TrimAsciiBlanks(text)) + "' has an unclosed quote");
        operand = std::string(text.substr(at + 1, close - at - 1));
        at = close + 1;
      } else {
        const std::size_t begin = at;
        while (at < text.size() && !IsAsciiBlank(text[at]) && text[at] != ';') ++at;
        operand = std::string(text.substr(begin, at - begin));
      }
      operation.operands.push_back(std::move(operand));
    }
    if (!operation.opcode.empty()) operations.push_back(std::move(operation));
    text.remove_prefix(at < text.size() ? at + 1 : at);
  }
  return Status::Ok();
}

std::string Joined(const std::vector<std::string>& operands) {
  std::string text;
  for (const std::string& operand : operands) text += (text.empty() ? "" : " ") + operand;
  return text;
}

}  // namespace

Status ReadEpdLine(std::string_view line, EpdDiagram& diagram) {
  std::string_view rest = TrimAsciiBlanks(line);
  std::vector<std::string> fields;
  for (int field = 0; field < 4 && !rest.empty(); ++field) {
    std::size_t end = 0;
    while (end < rest.size() && !IsAsciiBlank(rest[end])) ++end;
    fields.emplace_back(rest.substr(0, end));
    rest = TrimAsciiBlanks(rest.substr(end));
  }
  if (fields.size() < 4) return Status::Fail("an EPD line has four fields before its operations");
  EpdDiagram read;
  if (Status operations = ReadOperations(rest, read.operations); !operations.ok()) return operations;

  std::string fen = fields[0] + ' ' + fields[1] + ' ' + fields[2] + ' ' + fields[3];
  std::string halfmove = "0";
  std::string fullmove = "1";
  std::string id;
  std::vector<std::string> comments(10);
  for (const EpdOperation& operation : read.operations) {
    const std::string& code = operation.opcode;
    const std::string value = Joined(operation.operands);
    if (code == "hmvc" && !value.empty()) halfmove = value;
    if (code == "fmvn" && !value.empty()) fullmove = value;
    if (code == "id") id = value;
    if (code.size() == 2 && code[0] == 'c' && code[1] >= '0' && code[1] <= '9')
      comments[static_cast<std::size_t>(code[1] - '0')] = value;
    if ((code == "bm" || code == "am") && read.answer.empty() && !value.empty()) read.answer = code + ' ' + value;
  }
  chess::Position position;
  if (Status set = chess::ParseFenRecord(fen + ' ' + halfmove + ' ' + fullmove, position); !set.ok()) return set;
  read.position = chess::ToRecord(position);
  std::string caption = id;
  for (const std::string& comment : comments)
    if (!comment.empty()) caption += (caption.empty() ? "" : ". ") + comment;
  read.position.remark = caption;
  diagram = std::move(read);
  return Status::Ok();
}

std::string AnswerCommand(const std::string& answer) { return answer.empty() ? std::string() : "[%" + answer + "]"; }

std::string AnswerOfRemark(std::string_view line) {
  const std::size_t remark = line.find(';');
  if (remark == std::string_view::npos) return {};
  for (std::string_view code : {"[%bm ", "[%am "}) {
    const std::size_t at = line.find(code, remark);
    if (at == std::string_view::npos) continue;
    const std::size_t close = line.find(']', at);
    if (close == std::string_view::npos) continue;
    const std::string_view moves = TrimAsciiBlanks(line.substr(at + code.size(), close - at - code.size()));
    if (!moves.empty()) return std::string(code.substr(2, 2)) + ' ' + std::string(moves);
  }
  return {};
}
