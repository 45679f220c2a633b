// Test helpers for running the converter in process.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/converter.h"

// What a run of the converter left: its exit status and both streams.
struct ConvertRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the converter in this process with the given environment entries only, so that
// the machine's own fonts and settings play no part unless a test passes them.
inline ConvertRun RunConverter(const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment = {}) {
  std::vector<const char*> block;
  for (const std::string& entry : environment) block.push_back(entry.c_str());
  block.push_back(nullptr);
  std::ostringstream out;
  std::ostringstream err;
  ConvertRun run;
  run.status = RunConvert(arguments, block.data(), out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

inline bool Exists(const std::string& path) {
  return std::ifstream(path).good();
}

// The folder of real chess fonts the test script fills (the catalogue's file names),
// or empty when the variable is unset.
inline std::string TestFontFolder() {
  const char* folder = std::getenv("VELMORAN_TEST_FONTS");
  return folder != nullptr && *folder != '\0' ? std::string(folder) : std::string();
}

inline constexpr const char* kNoTestFonts =
    "VELMORAN_TEST_FONTS is unset: this test needs real chess fonts (scripts/test fills "
    "build/test-fonts with ./scripts/install-fonts)";

#define REQUIRE_TEST_FONTS(folder)             \
  const std::string folder = TestFontFolder(); \
  if (folder.empty()) {                        \
    GTEST_SKIP() << kNoTestFonts;              \
  }

inline constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
// Every piece of both colours on a light and on a dark square.
inline constexpr const char* kEveryPieceFen = "KQRBNPkq/KQRBNPkq/rbnp4/rbnp4/8/8/8/8";
