// Test helper: FEN records checked by chess.js, an independent reader, under node.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <string>
#include <vector>

// What chess.js said of a list of records: why it could not run (empty when it ran),
// and one line for each record it refused or wrote back otherwise.
struct IndependentFenCheck {
  std::string skipped;
  std::vector<std::string> failures;
  std::string output;  // all it printed, for a failing test's message
};

// Runs tests/js/check_fens.js on the records. It needs node and the chess.js that
// scripts/test installs with npm ci from tests/js/package-lock.json.
inline IndependentFenCheck CheckFensWithChessJs(const std::vector<std::string>& fens) {
  IndependentFenCheck check;
  const QString folder = QStringLiteral(VELMORAN_JS_TESTS);
  const QString node = QStandardPaths::findExecutable("node");
  if (node.isEmpty()) {
    check.skipped = "node is not installed (Debian's nodejs): no independent FEN reader";
    return check;
  }
  if (!QFileInfo::exists(folder + "/node_modules/chess.js/package.json")) {
    check.skipped = "chess.js is not installed in tests/js (scripts/test runs npm ci there)";
    return check;
  }
  QProcess process;
  process.setWorkingDirectory(folder);
  process.start(node, {folder + "/check_fens.js"});
  std::string input;
  for (const std::string& fen : fens) input += fen + "\n";
  process.write(input.data(), static_cast<qint64>(input.size()));
  process.closeWriteChannel();
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    check.failures.push_back("node did not finish: " +
                             process.readAllStandardError().toStdString());
    return check;
  }
  check.output = process.readAllStandardOutput().toStdString();
  std::size_t at = 0;
  while (at < check.output.size()) {
    const std::size_t end = check.output.find('\n', at);
    const std::string line = check.output.substr(at, end - at);
    if (line.rfind("FAIL ", 0) == 0) check.failures.push_back(line);
    at = end == std::string::npos ? check.output.size() : end + 1;
  }
  if (check.output.find("checked " + std::to_string(fens.size()) + "\n") == std::string::npos)
    check.failures.push_back("chess.js did not check every record: " + check.output);
  return check;
}

#define REQUIRE_CHESS_JS(check)      \
  if (!(check).skipped.empty()) {    \
    GTEST_SKIP() << (check).skipped; \
  }
