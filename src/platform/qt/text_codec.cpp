// Board bytes to QString and back through Windows-1252.
#include "platform/qt/text_codec.h"

#include <QList>

#include "platform/cp1252.h"

QString BytesToQString(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char byte : bytes) text += QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(byte))));
  return text;
}

std::string QStringToBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (uint character : text.toUcs4()) bytes += static_cast<char>(UnicodeToCp1252(character));
  return bytes;
}
