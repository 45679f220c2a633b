// The profile-file reader and writer on any file: every key of every section reads the
// same before and after a write of another key and after the file is saved and read
// again; a write that is taken reads back; the settings saved into any file read back.
// The class reads from disk, so each input is a file in a scratch folder of its own.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/ascii_case.h"
#include "platform/profile_file.h"
#include "settings/settings_file.h"

#include "fuzz_support.h"

namespace {

using fuzz::Check;
using fuzz::ScratchFolder;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The section names the file's headers give, to read every key of the file by.
std::set<std::string> SectionNames(std::string_view text) {
  std::set<std::string> names;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    if (!line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos) {
      names.emplace(Trimmed(line.substr(1, line.find(']') - 1)));
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return names;
}

// A value written as it reads back: without blanks around it, then without one pair
// of matching quotes.
std::string_view AsRead(std::string_view value) {
  value = Trimmed(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

// Every key's value by lower-case section and key; each key's reading agrees with
// ReadString, and ReadBool with ReadInteger.
using Contents = std::map<std::pair<std::string, std::string>, std::string>;

Contents ReadEverything(const ProfileFile& file, const std::set<std::string>& sections) {
  Contents contents;
  for (const std::string& section : sections) {
    for (const auto& [key, value] : file.ReadSectionValues(section)) {
      Check(value.size() <= ProfileFile::kMaxValueLength);
      Check(file.ReadString(section, key, "\x01") == value);
      Check(file.ReadBool(section, key, true) == (file.ReadInteger(section, key, 1) != 0));
      contents.emplace(std::make_pair(Lower(section), Lower(key)), value);
    }
  }
  return contents;
}

void Put(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(out.good());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(40);
  const std::string key = input.ConsumeRandomLengthString(40);
  const std::string value = input.ConsumeRandomLengthString(300);
  Settings settings;
  settings.FontIndex = input.ConsumeIntegralInRange<std::uint8_t>(0, kMaxFontIndex);
  settings.ForeClr = input.ConsumeIntegralInRange<Colour>(kMinColour, kMaxColour);
  settings.Size = input.ConsumeIntegralInRange<std::uint8_t>(kMinSize, kMaxSize);
  settings.Castling = input.ConsumeBool();
  const int left = input.ConsumeIntegralInRange<int>(-32768, 32767);
  const std::string body = input.ConsumeRemainingBytesAsString();

  const std::string path = ScratchFolder() + "/fuzz.ini";
  Put(path, body);
  std::set<std::string> sections = SectionNames(body);
  sections.insert(std::string(Trimmed(section)));

  ProfileFile file(path);
  Contents before = ReadEverything(file, sections);
  const bool written = file.WriteString(section, key, value);
  Contents after = ReadEverything(file, sections);
  if (written) {
    const std::string expected(AsRead(value).substr(0, ProfileFile::kMaxValueLength));
    Check(file.ReadString(section, key, "\x01") == expected);
    before[std::make_pair(Lower(Trimmed(section)), Lower(Trimmed(key)))] = expected;
  }
  Check(after == before);

  Check(file.Save().ok());
  const ProfileFile reread(path);
  Check(ReadEverything(reread, sections) == after);
  {
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!written) Check(saved == body);
  }

  // The settings saved into whatever the file holds read back as they were saved.
  Check(SaveSettings(path, settings, left, 80).ok());
  const StoredSettings stored = LoadSettings(path, 3);
  Check(stored.settings == settings);
  Check(stored.left == left && stored.top == 80);
  return 0;
}
