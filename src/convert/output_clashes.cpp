// Finding the outputs of a run that would replace an input or each other.
#include "convert/output_clashes.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A path made absolute, with "." and ".." gone and the links resolved as far as the
// path exists.
std::string Resolved(const std::string& path) {
  std::error_code error;
  const fs::path normal = fs::weakly_canonical(fs::absolute(path, error), error);
  return (error ? fs::path(path).lexically_normal() : normal).string();
}

// A file name taken apart as the run numbers its outputs: "games-12.png" is the stem
// "games", the number 12 and the extension ".png"; a name without such a number has
// the number 0. Two names are the same exactly when their parts are.
struct NameParts {
  std::string folder;
  std::string stem;
  std::uint32_t number = 0;
  std::string extension;
};

NameParts PartsOf(const std::string& folder, const std::string& name) {
  NameParts parts;
  parts.folder = folder;
  const std::size_t dot = name.rfind('.');
  const std::size_t stemEnd = dot == std::string::npos || dot == 0 ? name.size() : dot;
  parts.extension = name.substr(stemEnd);
  parts.stem = name.substr(0, stemEnd);
  const std::size_t dash = parts.stem.rfind('-');
  const std::size_t digits = dash == std::string::npos ? 0 : parts.stem.size() - dash - 1;
  if (digits >= 1 && digits <= 9 && parts.stem[dash + 1] != '0' &&
      std::all_of(parts.stem.begin() + static_cast<std::ptrdiff_t>(dash) + 1, parts.stem.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
    parts.number = static_cast<std::uint32_t>(std::stoul(parts.stem.substr(dash + 1)));
    parts.stem.resize(dash);
  }
  return parts;
}

std::string FamilyKey(const NameParts& parts) {
  std::string key = parts.folder;
  key += '\0';
  key += parts.stem;
  key += '\0';
  key += parts.extension;
  return key;
}

// "games.fen:12" is the input "games.fen" and the number 12.
std::optional<std::string> InputOfLabel(const std::string& label, std::uint32_t number) {
  if (number == 0) return std::nullopt;
  const std::string suffix = ":" + std::to_string(number);
  if (label.size() <= suffix.size() || !label.ends_with(suffix)) return std::nullopt;
  return label.substr(0, label.size() - suffix.size());
}

}  // namespace

std::size_t OutputClashes::IdentityHash::operator()(const Identity& identity) const {
  return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(identity.first) * 0x9E3779B97F4A7C15u ^
                                    static_cast<std::uint64_t>(identity.second));
}

OutputClashes::OutputClashes(const std::vector<std::string>& inputs) : inputs_(inputs) {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    inputPaths_[Resolved(inputs_[i])].push_back(i);
    struct stat info {};
    if (::stat(inputs_[i].c_str(), &info) == 0)
      inputIdentities_[{info.st_dev, info.st_ino}].push_back(i);
  }
}

const std::string& OutputClashes::Folder(const std::string& folder) {
  auto found = folders_.find(folder);
  if (found == folders_.end())
    found = folders_.emplace(folder, Resolved(folder.empty() ? std::string(".") : folder)).first;
  return found->second;
}

std::vector<std::string> OutputClashes::Add(const std::string& label, const std::string& path) {
  // The folder is resolved once for all its outputs; only an output that is itself a
  // link is resolved on its own.
  const fs::path given(path);
  std::string folder = Folder(given.parent_path().string());
  std::string name = given.filename().string();
  std::optional<Identity> identity;
  bool manyLinks = false;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      const fs::path resolved(Resolved(path));
      folder = resolved.parent_path().string();
      name = resolved.filename().string();
      if (::stat(path.c_str(), &info) != 0) info = {};
    }
    if (info.st_ino != 0) {
      identity = Identity(info.st_dev, info.st_ino);
      manyLinks = info.st_nlink > 1;
    }
  }
  const std::string full = (fs::path(folder) / name).string();
  const NameParts parts = PartsOf(folder, name);

  std::vector<std::string> messages;
  std::vector<std::size_t> replaced;
  if (const auto found = inputPaths_.find(full); found != inputPaths_.end())
    replaced = found->second;
  if (identity) {
    if (const auto found = inputIdentities_.find(*identity); found != inputIdentities_.end())
      replaced.insert(replaced.end(), found->second.begin(), found->second.end());
  }
  std::sort(replaced.begin(), replaced.end());
  replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
  for (const std::size_t input : replaced) {
    messages.push_back("the output " + path + " would replace the input " + inputs_[input] +
                       "; choose another with -o or -d");
  }
  const auto also = [&](const std::string& other) {
    messages.push_back("the output " + path + " is also the output of " + other +
                       "; choose another with -o or -d");
  };

  Family& family = families_[FamilyKey(parts)];
  for (const auto& [input, counts] : family.numbered) {
    if (parts.number < counts.size()) {
      for (int n = 0; n < counts[parts.number]; ++n)
        also(input + ":" + std::to_string(parts.number));
    }
  }
  if (const auto found = family.labelled.find(parts.number); found != family.labelled.end()) {
    for (const std::string& other : found->second) also(other);
  }
  if (manyLinks) {
    std::vector<Linked>& links = linked_[*identity];
    for (const Linked& link : links) {
      if (link.path != full) also(link.label);
    }
    links.push_back({label, full});
  }

  if (const std::optional<std::string> input = InputOfLabel(label, parts.number)) {
    auto owner = std::find_if(family.numbered.begin(), family.numbered.end(),
                              [&](const auto& entry) { return entry.first == *input; });
    if (owner == family.numbered.end())
      owner = family.numbered.insert(family.numbered.end(), {*input, {}});
    std::vector<std::uint8_t>& counts = owner->second;
    if (counts.size() <= parts.number) counts.resize(std::max<std::size_t>(parts.number + 1, counts.size() * 2));
    if (counts[parts.number] < 255) ++counts[parts.number];
  } else {
    family.labelled[parts.number].push_back(label);
  }
  return messages;
}
