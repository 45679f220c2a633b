// The real chess fonts the test run fetched, for the drawing layer's tests.
#pragma once

#include <QDir>
#include <QString>
#include <cstdlib>
#include <string>
#include <vector>

// The chess fonts as installed, and as shipped (old copies keep their glyphs at Mac
// Roman characters), in VELMORAN_TEST_FONTS; none when the variable is unset.
inline std::vector<std::string> TestFontFiles() {
  std::vector<std::string> files;
  const char* folder = std::getenv("VELMORAN_TEST_FONTS");
  if (folder == nullptr || *folder == '\0') return files;
  for (const QString& sub : {QString(), QStringLiteral("as-shipped")}) {
    const QDir dir(QString::fromUtf8(folder) + "/" + sub);
    for (const QString& name : dir.entryList({"*.TTF", "*.ttf"}, QDir::Files))
      files.push_back(dir.filePath(name).toStdString());
  }
  return files;
}
