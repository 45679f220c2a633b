// The file-name rules: extensions, kinds, captions and proposed names.
#include "files/file_names.h"

#include "board/program_state.h"
#include "base/utf8.h"

namespace {

constexpr const char* kDirectorySeparators = "/\\:";
constexpr std::size_t kCaptionLength = 255;

// Where the name part begins: just after the last directory separator.
std::size_t NameStart(const std::string& path) {
  const std::size_t separator = path.find_last_of(kDirectorySeparators);
  return separator == std::string::npos ? 0 : separator + 1;
}

// Position of the extension's ".", or npos when the name has none.
std::size_t ExtensionStart(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < NameStart(name)) return std::string::npos;
  return dot;
}

}  // namespace

std::string FileExtension(const std::string& name) {
  const std::size_t dot = ExtensionStart(name);
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string UpperCaseAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

FileKind FileKindOf(const std::string& name) {
  const std::string extension = UpperCaseAscii(FileExtension(name));
  if (extension == ".BRD") return FileKind::Board;
  if (extension == ".HTM") return FileKind::WebPage;
  return FileKind::Other;
}

std::string NameWithoutDirectory(const std::string& path) {
  return path.substr(NameStart(path));
}

std::string CaptionName(const std::string& path) {
  const std::string name = NameWithoutDirectory(path);
  return name.substr(0, name.find('.'));
}

std::string FileCaption(const std::string& path) {
  return CutToCharacters(std::string(kMainCaption) + ": [" + CaptionName(path) + "]", kCaptionLength);
}

std::string WebPageNameFor(const std::string& boardPath) {
  const std::size_t dot = ExtensionStart(boardPath);
  return (dot == std::string::npos ? boardPath : boardPath.substr(0, dot)) + ".HTM";
}

std::string SaveDialogName(const std::string& webPageName) {
  return CutToCharacters(NameWithoutDirectory(webPageName), kSaveDialogNameLength);
}

bool AcceptsStartupArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return true;
  return arguments.size() == 1 &&
         (FileKindOf(arguments.front()) == FileKind::Board || IsGameFilePath(arguments.front()));
}

bool IsGameFilePath(const std::string& path) {
  const std::size_t slash = path.find_last_of(kDirectorySeparators);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() < 5) return false;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".pgn";
}
