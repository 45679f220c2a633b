// Checking that a font file's tables are all there, by its table directory.
#include "settings/font_file_check.h"

#include <cstdint>

#include "platform/file_io.h"

namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::uint32_t BigEndian16(std::string_view bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8) |
         static_cast<unsigned char>(bytes[at + 1]);
}

Status Unreadable(const std::string& reason) {
  return Status::Fail(std::string(kUnreadableFont) + ": " + reason);
}

// A table tag as text, such as 'glyf'; bytes that are no letters are shown as '?'.
std::string TagText(std::string_view bytes, std::size_t at) {
  std::string tag = "'";
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = bytes[at + i];
    tag += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return tag + "'";
}

}  // namespace

Status CheckFontBytes(std::string_view bytes) {
  if (bytes.empty()) return Unreadable("the file is empty");
  constexpr std::size_t kOffsetTable = 12;
  constexpr std::size_t kTableRecord = 16;
  if (bytes.size() < kOffsetTable) {
    return Unreadable("the file is " + std::to_string(bytes.size()) +
                      " bytes long, too short for a font");
  }
  const std::uint32_t signature = BigEndian32(bytes, 0);
  if (signature == 0x74746366) return Status::Ok();  // 'ttcf', a collection
  if (signature != 0x00010000 && signature != 0x74727565 && signature != 0x4F54544F) {
    return Unreadable("it does not begin as a TrueType or OpenType font does");
  }
  const std::size_t tables = BigEndian16(bytes, 4);
  if (tables == 0) return Unreadable("it lists no tables");
  if (bytes.size() < kOffsetTable + tables * kTableRecord) {
    return Unreadable("the file ends inside its table directory, at byte " +
                      std::to_string(bytes.size()));
  }
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = kOffsetTable + i * kTableRecord;
    const std::uint64_t offset = BigEndian32(bytes, record + 8);
    const std::uint64_t length = BigEndian32(bytes, record + 12);
    if (offset + length > bytes.size()) {
      return Unreadable("its " + TagText(bytes, record) + " table runs to byte " +
                        std::to_string(offset + length) + ", but the file ends at byte " +
                        std::to_string(bytes.size()) + " (cut short?)");
    }
  }
  return Status::Ok();
}

Status CheckFontFile(const std::string& path) {
  std::string bytes;
  if (Status read = ReadWholeFile(path, bytes); !read.ok()) return read;
  return CheckFontBytes(bytes);
}
