// A profile (INI) file with the Windows profile behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/status.h"

// A profile (INI) file with the Windows profile behaviour: "[Section]" lines open
// sections, "key=value" lines carry values; section and key names match without
// regard to case, and blanks around names and values are dropped. Lines starting with
// ";", lines without "=", blank lines and everything before the first section are
// kept as they are and never read as entries. When a section name occurs twice, its
// entries are read from both in file order.
//
// The file is read once, when the object is made; edits are made in memory and Save
// writes the whole file at once, atomically. Lines that no edit touches keep their
// bytes, and each keeps its own line end; new lines take the line end of the file's
// first line (LF for a new file). CR LF, LF and a lone CR all end a line. A UTF-8
// byte-order mark at the start is skipped on reading and kept on saving.
class ProfileFile {
 public:
  // Files larger than this are not read (a profile file is a few kilobytes).
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  // A value read is cut to this many characters.
  static constexpr std::size_t kMaxValueLength = 255;

  // A missing file is an empty profile. A file that exists but cannot be read (a
  // folder, a device, a file too large) reads as empty and refuses to be saved, so
  // that nothing of it is lost.
  explicit ProfileFile(std::string path);

  const std::string& Path() const { return path_; }

  // The value of the first entry of the key in the section, up to its first NUL, less
  // one pair of matching quotes (" or ') around it, and at most kMaxValueLength
  // characters; defaultValue when there is none.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // The value as a signed 32-bit decimal number with an optional sign; defaultValue
  // when it is empty, missing or anything else.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  // Read as an integer with the default 1 or 0: true unless that integer is 0.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // The key names of the section in file order, each once, spelled as first written.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // The keys of ReadSection, each with the value ReadString gives for it.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      std::string_view section) const;
  // The same keys with their values as the lines hold them, quotes and all, uncut: what
  // a rewrite of the section writes back unchanged.
  std::vector<std::pair<std::string, std::string>> ReadSectionEntries(
      std::string_view section) const;

  // Replaces the value of the key's first entry in place (an equal value leaves the
  // line alone); a new key goes after the last entry of its section, a new section at
  // the end of the file. Refused (false, nothing changed) when a name is empty or a
  // name or the value would break the line structure: line breaks or NUL anywhere,
  // "]" in the section, "=" in the key, a key starting with "[" or ";".
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);  // "1" or "0"

  // Removes every header of the section with all the lines under it.
  void EraseSection(std::string_view section);
  // Removes every entry of the key in the section, each line with its line end, as
  // writing no value does under Windows; false when there was none.
  bool DeleteKey(std::string_view section, std::string_view key);

  // Writes the whole file atomically when anything changed since it was read. A
  // failure leaves the file as it was and fails with "Unable to write to " + Path().
  Status Save();

 private:
  std::string path_;
  std::string text_;
  std::string byteOrderMark_;
  std::string lineEnd_ = "\n";
  bool readable_ = true;
  bool changed_ = false;
};
