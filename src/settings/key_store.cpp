// The key store in folders and files.
#include "settings/key_store.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/file_io.h"
#include "base/ascii_case.h"

std::optional<std::vector<std::string>> SplitKeyName(const std::string& name) {
  if (name.empty() || name.size() > KeyStore::kMaxKeyNameLength) return std::nullopt;
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = name.find('\\', begin);
    std::string part =
        name.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos ||
        part.find('\0') != std::string::npos ||
        EqualsIgnoringCase(part, KeyStore::kValueFileName)) {
      return std::nullopt;
    }
    parts.push_back(std::move(part));
    if (end == std::string::npos) return parts;
    begin = end + 1;
  }
}

namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The store only ever makes real folders and files: a link inside it is not followed,
// so that no operation reaches outside the root through one.
bool IsRealFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsLinkOrSpecial(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// The subfolder of parent named name: the same spelling when there is one, else the
// first in byte order of the spellings that differ only in case.
std::optional<std::string> FindSubfolder(const std::string& parent, const std::string& name) {
  if (IsRealFolder(parent + "/" + name)) return parent + "/" + name;
  DIR* dir = ::opendir(parent.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (!EqualsIgnoringCase(candidate, name)) continue;
    const std::string path = parent + "/" + std::string(candidate);
    if (IsRealFolder(path) && (!found || path < *found)) found = path;
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string DefaultKeyStoreRoot(EnvironmentBlock environment) {
  return DataHome(environment) + "/velmoran/registry/HKEY_CLASSES_ROOT/";
}

KeyStore::KeyStore(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::optional<std::vector<std::string>> KeyStore::Resolve(const std::string& name) const {
  const std::optional<std::vector<std::string>> parts = SplitKeyName(name);
  if (!parts) return std::nullopt;
  std::vector<std::string> folders;
  if (!IsFolder(root_)) return folders;
  std::string parent = root_;
  for (const std::string& part : *parts) {
    const std::optional<std::string> folder = FindSubfolder(parent, part);
    if (!folder) break;
    folders.push_back(*folder);
    parent = *folder;
  }
  return folders;
}

std::optional<std::string> KeyStore::KeyFolder(const std::string& name) const {
  const std::optional<std::vector<std::string>> folders = Resolve(name);
  if (!folders || folders->size() != SplitKeyName(name)->size()) return std::nullopt;
  return folders->back();
}

bool KeyStore::KeyExists(const std::string& name) const {
  return KeyFolder(name).has_value();
}

bool KeyStore::CreateKey(const std::string& name) {
  const std::optional<std::vector<std::string>> parts = SplitKeyName(name);
  const std::optional<std::vector<std::string>> folders = Resolve(name);
  if (!parts || !folders || folders->size() == parts->size()) return false;
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (error || !IsFolder(root_)) return false;
  std::string path = folders->empty() ? root_ : folders->back();
  for (std::size_t i = folders->size(); i < parts->size(); ++i) {
    path += "/" + (*parts)[i];
    if (::mkdir(path.c_str(), 0777) != 0 && !(errno == EEXIST && IsRealFolder(path))) return false;
  }
  return true;
}

bool KeyStore::SetKeyValue(const std::string& name, const std::string& text) {
  const std::optional<std::string> folder = KeyFolder(name);
  if (!folder) return false;
  const std::string valueFile = *folder + "/" + kValueFileName;
  if (IsLinkOrSpecial(valueFile)) return false;
  return WriteWholeFile(valueFile, text.substr(0, text.find('\0'))).ok();
}

bool KeyStore::DeleteKey(const std::string& name) {
  const std::optional<std::string> folder = KeyFolder(name);
  if (!folder) return false;
  std::error_code error;
  std::filesystem::remove_all(*folder, error);
  return !error;
}

std::optional<std::string> KeyStore::KeyValue(const std::string& name) const {
  const std::optional<std::string> folder = KeyFolder(name);
  if (!folder) return std::nullopt;
  const std::string valueFile = *folder + "/" + kValueFileName;
  std::string text;
  if (IsLinkOrSpecial(valueFile) || !ReadWholeFile(valueFile, text).ok()) return std::string();
  return text;
}
