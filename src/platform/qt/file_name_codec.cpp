// The file-name codec, with the bytes that are not UTF-8 kept.
#include "platform/qt/file_name_codec.h"

#include <QByteArray>
#include <QFile>

#include "base/utf8.h"

namespace {

constexpr char16_t kEscapedByte = 0xDC00;  // a lone surrogate + the byte, 0x80..0xFF

QString Decode(const std::string& bytes, bool keepBytes) {
  QString name;
  std::size_t run = 0;  // where the current run of well-formed text began
  const auto flush = [&](std::size_t end) {
    if (end > run) {
      name += QFile::decodeName(QByteArray(bytes.data() + run, static_cast<qsizetype>(end - run)));
    }
  };
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, at);
    if (length > 0) {
      at += length;
      continue;
    }
    flush(at);
    const auto byte = static_cast<unsigned char>(bytes[at]);
    name += keepBytes ? QChar(static_cast<char16_t>(kEscapedByte + byte)) : QChar(QChar::ReplacementCharacter);
    run = ++at;
  }
  flush(bytes.size());
  return name;
}

}  // namespace

QString FileNameToQString(const std::string& bytes) { return Decode(bytes, true); }

QString FileNameForDisplay(const std::string& bytes) { return Decode(bytes, false); }

std::string QStringToFileName(const QString& name) {
  std::string bytes;
  qsizetype run = 0;
  const auto flush = [&](qsizetype end) {
    if (end > run) bytes += QFile::encodeName(name.mid(run, end - run)).toStdString();
  };
  for (qsizetype at = 0; at < name.size(); ++at) {
    const char16_t code = name[at].unicode();
    const bool escaped = code >= kEscapedByte + 0x80 && code <= kEscapedByte + 0xFF &&
                         (at == 0 || !name[at - 1].isHighSurrogate());
    if (!escaped) continue;
    flush(at);
    bytes += static_cast<char>(code - kEscapedByte);
    run = at + 1;
  }
  flush(name.size());
  return bytes;
}
