// Parsing, editing and writing profile (INI) files.
#include "platform/profile_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <limits>
#include <new>
#include <optional>
#include <unordered_set>

#include "platform/file_io.h"
#include "base/ascii_case.h"

namespace {

// One line of the text: its content is [begin, end), its line end [end, next).
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

Line LineAt(const std::string& text, std::size_t begin) {
  // A plain scan: find_first_of looks each byte up in the set, which makes every walk
  // over a file of many megabytes take seconds.
  Line line{begin, begin, 0};
  while (line.end < text.size() && text[line.end] != '\r' && text[line.end] != '\n') ++line.end;
  line.next = line.end;
  if (line.next < text.size()) {
    const bool crlf =
        text[line.next] == '\r' && line.next + 1 < text.size() && text[line.next + 1] == '\n';
    line.next += crlf ? 2 : 1;
  }
  return line;
}

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

enum class LineKind { Other, Section, Entry };

// What a line is: a section header with its name, an entry with its key and value,
// or anything else.
struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;
  std::string_view value;
};

ParsedLine Parse(std::string_view content) {
  const std::string_view text = Trim(content);
  if (text.empty() || text.front() == ';') return {};
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return {};
    return {LineKind::Section, Trim(text.substr(1, close - 1)), {}};
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view key = Trim(text.substr(0, equals));
  if (key.empty()) return {};
  return {LineKind::Entry, key, Trim(text.substr(equals + 1))};
}

// Calls visit(line, parsed) for every entry line of the section, in file order, and
// onHeader(line) for each of its header lines.
template <typename Visit, typename OnHeader>
void ForEachEntry(const std::string& text, std::string_view section, Visit visit,
                  OnHeader onHeader) {
  bool inSection = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const Line line = LineAt(text, pos);
    const ParsedLine parsed =
        Parse(std::string_view(text).substr(line.begin, line.end - line.begin));
    if (parsed.kind == LineKind::Section) {
      inSection = EqualsIgnoringCase(parsed.name, section);
      if (inSection) onHeader(line);
    } else if (parsed.kind == LineKind::Entry && inSection) {
      if (!visit(line, parsed)) return;
    }
    pos = line.next;
  }
}

std::string CutValue(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  return std::string(value.substr(0, ProfileFile::kMaxValueLength));
}

// A value as the Windows profile calls give it: one pair of matching quotes around it
// taken off, then cut.
std::string ValueAsRead(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return CutValue(value);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

// The line end the file uses first; a file without one gets LF.
std::string FirstLineEnd(const std::string& text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string::npos) return "\n";
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0) {
    // Anything but a missing file (or a missing folder on the way) is a file we
    // could not read.
    readable_ = errno == ENOENT || errno == ENOTDIR;
    return;
  }
  if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxFileBytes) {
    readable_ = false;
    return;
  }
  try {
    std::string bytes;
    if (!ReadWholeFile(path_, bytes).ok() || bytes.size() > kMaxFileBytes) {
      readable_ = false;
      return;
    }
    // A byte-order mark is no part of the first line; it is written back as it was.
    if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      byteOrderMark_ = kByteOrderMark;
      bytes.erase(0, kByteOrderMark.size());
    }
    text_ = std::move(bytes);
  } catch (const std::bad_alloc&) {
    readable_ = false;
    text_.clear();
    return;
  }
  lineEnd_ = FirstLineEnd(text_);
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  section = Trim(section);
  key = Trim(key);
  std::optional<std::string> found;
  ForEachEntry(
      text_, section,
      [&](const Line&, const ParsedLine& parsed) {
        if (!EqualsIgnoringCase(parsed.name, key)) return true;
        found = ValueAsRead(parsed.value);
        return false;
      },
      [](const Line&) {});
  return found ? *found : CutValue(defaultValue);
}

std::int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue) const {
  return ParseDecimal(ReadString(section, key, "")).value_or(defaultValue);
}

bool ProfileFile::ReadBool(std::string_view section, std::string_view key,
                           bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> ProfileFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  for (auto& entry : ReadSectionValues(section)) keys.push_back(std::move(entry.first));
  return keys;
}

std::vector<std::pair<std::string, std::string>> ProfileFile::ReadSectionValues(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries = ReadSectionEntries(section);
  for (auto& entry : entries) entry.second = ValueAsRead(entry.second);
  return entries;
}

std::vector<std::pair<std::string, std::string>> ProfileFile::ReadSectionEntries(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  std::unordered_set<std::string> seen;
  ForEachEntry(
      text_, Trim(section),
      [&](const Line&, const ParsedLine& parsed) {
        if (seen.insert(LowerCase(parsed.name)).second) {
          entries.emplace_back(std::string(parsed.name), std::string(parsed.value));
        }
        return true;
      },
      [](const Line&) {});
  return entries;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (section.empty() || key.empty() || HasLineBreakOrNul(section) || HasLineBreakOrNul(key) ||
      HasLineBreakOrNul(value) || section.find(']') != std::string_view::npos ||
      key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';') {
    return false;
  }

  std::optional<Line> entry;
  std::string existingKey;
  bool unchanged = false;
  std::optional<Line> anchor;  // the line a new key goes after
  ForEachEntry(
      text_, section,
      [&](const Line& line, const ParsedLine& parsed) {
        if (!entry && EqualsIgnoringCase(parsed.name, key)) {
          entry = line;
          existingKey = parsed.name;
          unchanged = parsed.value == value;
        }
        anchor = line;
        return true;
      },
      [&](const Line& line) { anchor = line; });

  if (entry) {
    if (unchanged) return true;
    text_.replace(entry->begin, entry->end - entry->begin, existingKey + "=" + std::string(value));
  } else if (anchor) {
    const std::string added = std::string(key) + "=" + std::string(value);
    if (anchor->next == anchor->end) {
      text_.insert(anchor->end, lineEnd_ + added);  // the file's last line, without a line end
    } else {
      text_.insert(anchor->next, added + lineEnd_);
    }
  } else {
    if (!text_.empty() && text_.back() != '\n' && text_.back() != '\r') text_ += lineEnd_;
    // Appended, not "text" + std::string: GCC 12 warns falsely of overlapping copies there
    // (-Wrestrict) in optimized builds.
    text_.append("[").append(section).append("]").append(lineEnd_).append(key).append("=").append(value).append(
        lineEnd_);
  }
  changed_ = true;
  return true;
}

bool ProfileFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

void ProfileFile::EraseSection(std::string_view section) {
  section = Trim(section);
  std::string kept;
  bool inSection = false;
  bool erased = false;
  for (std::size_t pos = 0; pos < text_.size();) {
    const Line line = LineAt(text_, pos);
    const ParsedLine parsed =
        Parse(std::string_view(text_).substr(line.begin, line.end - line.begin));
    if (parsed.kind == LineKind::Section) inSection = EqualsIgnoringCase(parsed.name, section);
    if (inSection) {
      erased = true;
    } else {
      kept.append(text_, line.begin, line.next - line.begin);
    }
    pos = line.next;
  }
  if (!erased) return;
  text_ = std::move(kept);
  changed_ = true;
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  std::vector<Line> doomed;
  ForEachEntry(
      text_, section,
      [&](const Line& line, const ParsedLine& parsed) {
        if (EqualsIgnoringCase(parsed.name, key)) doomed.push_back(line);
        return true;
      },
      [](const Line&) {});
  if (doomed.empty()) return false;
  for (auto line = doomed.rbegin(); line != doomed.rend(); ++line) {
    text_.erase(line->begin, line->next - line->begin);
  }
  changed_ = true;
  return true;
}

Status ProfileFile::Save() {
  const Status refused = Status::Fail("Unable to write to " + path_);
  if (!readable_) return refused;
  if (!changed_) return Status::Ok();
  if (!WriteWholeFile(path_, byteOrderMark_ + text_).ok()) return refused;
  changed_ = false;
  return Status::Ok();
}
