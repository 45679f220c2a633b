// Test helper for running the converter as its own program, for what only the program
// does: its worker processes, signals, the streams of the process.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "convert_test_support.h"

// This test's environment with Qt's hashes seeded alike in every run, so that the fonts
// of a PDF come in the same order.
inline QProcessEnvironment ProgramEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_HASH_SEED", "0");
  return environment;
}

// Runs velmoran-convert with the arguments, in the ProgramEnvironment.
inline ConvertRun RunConvertProgram(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess program;
  program.setProcessEnvironment(ProgramEnvironment());
  program.start(VELMORAN_CONVERT_PROGRAM, list);
  ConvertRun run;
  if (!program.waitForFinished(300000)) return run;
  run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  run.out = program.readAllStandardOutput().toStdString();
  run.err = program.readAllStandardError().toStdString();
  return run;
}

// A PDF file with its creation time taken out, the one field that may differ between
// two runs of the same command.
inline std::string WithoutCreationTime(std::string pdf) {
  const std::size_t at = pdf.find("/CreationDate (");
  if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
  return pdf;
}
