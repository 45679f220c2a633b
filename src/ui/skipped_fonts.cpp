// The texts that tell of chess-font files left out of the font list.
#include "ui/skipped_fonts.h"

#include <string>

#include "platform/qt/file_name_codec.h"

namespace {

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

QString Lines(const std::vector<SkippedFont>& skipped, bool wholePath) {
  QString lines;
  for (const SkippedFont& font : skipped) {
    if (!lines.isEmpty()) lines += QChar('\r');
    // The path and the system's text are bytes; the reader sees what the file manager shows.
    const std::string name = wholePath ? font.path : BaseName(font.path);
    lines += FileNameForDisplay(name + ": skipped: " + font.reason);
  }
  return lines;
}

}  // namespace

QString SkippedFontLines(const std::vector<SkippedFont>& skipped) { return Lines(skipped, true); }

QString SkippedFontNameLines(const std::vector<SkippedFont>& skipped) {
  return Lines(skipped, false);
}

QString SkippedFontsSummary(const std::vector<SkippedFont>& skipped) {
  if (skipped.empty()) return {};
  if (skipped.size() == 1) return FileNameForDisplay(BaseName(skipped.front().path)) + " skipped";
  return QString::number(skipped.size()) + " font files skipped";
}
