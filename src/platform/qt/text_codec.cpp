// Board bytes to QString and back through Windows-1252, with the view's stand-ins.
#include "platform/qt/text_codec.h"

#include <QList>

#include "base/cp1252.h"

namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400..U+241F for 0x00..0x1F
constexpr char16_t kDeletePicture = 0x2421;
constexpr unsigned char kDelete = 0x7F;

}  // namespace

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

QChar ViewCharacter(QChar character) {
  const char16_t code = character.unicode();
  if (code < 0x20) return QChar(static_cast<char16_t>(kControlPictures + code));
  if (code == kDelete) return QChar(kDeletePicture);
  return character;
}

QString BytesToViewText(const std::string& bytes) {
  QString text = BytesToQString(bytes);
  for (QChar& character : text) character = ViewCharacter(character);
  return text;
}

std::string ViewTextToBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (uint character : text.toUcs4()) {
    if (character >= kControlPictures && character < kControlPictures + 0x20u) {
      bytes += static_cast<char>(character - kControlPictures);
    } else if (character == kDeletePicture) {
      bytes += static_cast<char>(kDelete);
    } else {
      bytes += static_cast<char>(UnicodeToCp1252(character));
    }
  }
  return bytes;
}
