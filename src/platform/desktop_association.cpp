// Installing and removing the freedesktop pieces of the board-file association.
#include "platform/desktop_association.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/file_io.h"
#include "platform/profile_file.h"

extern "C" char** environ;

namespace {

// What update-mime-database writes beside packages/; with no package left they
// describe nothing.
constexpr std::array<const char*, 12> kMimeDatabaseFiles = {
    "XMLnamespaces", "aliases", "generic-icons", "globs",    "globs2",    "icons",
    "magic",         "mime.cache", "subclasses", "treemagic", "types",    "version"};

// Where the database keeps the type's own description.
constexpr const char* kMimeMediaFolder = "application";
constexpr const char* kMimeTypeFile = "x-velmoran-board.xml";

// What update-desktop-database writes for a folder whose entries name no type.
constexpr const char* kEmptyDesktopCache = "[MIME Cache]\n";

std::string XmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

Status MakeFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) return Status::Fail(path + ": " + SystemErrorText(error.value()));
  return Status::Ok();
}

// Removes a file of ours; one already gone is fine.
Status RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return Status::Ok();
  return Status::Fail(path + ": " + SystemErrorText(errno));
}

// Removes a generated file that may or may not be there.
void RemoveGenerated(const std::string& path) { ::unlink(path.c_str()); }

// Removes the folder only when it is empty.
void RemoveIfEmpty(const std::string& path) { ::rmdir(path.c_str()); }

bool HasPackages(const std::string& packages) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(packages, error)) {
    if (entry.path().extension() == ".xml") return true;
  }
  return false;
}

bool FolderExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The first desktop entry a mimeapps.list value names.
std::string FirstEntry(const std::string& value) { return value.substr(0, value.find(';')); }

}  // namespace

DesktopPaths DesktopPathsFor(EnvironmentBlock environment) {
  const std::string data = DataHome(environment);
  DesktopPaths paths;
  paths.mimeFolder = data + "/mime";
  paths.mimePackage = paths.mimeFolder + "/packages/" + kMimePackageName;
  paths.applications = data + "/applications";
  paths.desktopEntry = paths.applications + "/" + kDesktopEntryName;
  paths.mimeappsList = ConfigHome(environment) + "/mimeapps.list";
  return paths;
}

std::string MimePackageText(const std::string& description) {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"") +
         kBoardMimeType +
         "\">\n"
         "    <comment>" +
         XmlEscaped(description) +
         "</comment>\n"
         "    <sub-class-of type=\"text/plain\"/>\n"
         "    <glob pattern=\"*.brd\" case-sensitive=\"false\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

namespace {

// The characters that the Exec syntax reserves outside quotes.
constexpr std::string_view kExecReserved = " \t\n\"'\\><~|&;$*?#()`";

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
      return false;
    }
    i += length;
  }
  return true;
}

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// Whether two paths name one file, links followed.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool IsPlainExecArgument(const std::string& argument) {
  if (argument.empty() || HasControlCharacter(argument)) return false;
  return argument.find_first_of(kExecReserved) == std::string::npos &&
         argument.find('%') == std::string::npos;
}

std::string ExecArgument(const std::string& argument) {
  const bool quoted = argument.empty() || argument.find_first_of(kExecReserved) != std::string::npos;
  std::string command = quoted ? "\"" : "";
  for (char c : argument) {
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) command += '\\';
    command += c;
    if (c == '%') command += '%';
  }
  if (quoted) command += '"';
  // Then the value is a desktop-entry string, whose own escapes come on top.
  std::string value;
  for (char c : command) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        value += c;
    }
  }
  return value;
}

std::string UnlaunchableReason(const std::string& path) {
  if (!IsUtf8(path)) return "its path is not UTF-8 text";
  if (HasControlCharacter(path)) return "its path holds a control character";
  if (path.find('%') != std::string::npos) return "its path holds a \"%\"";
  return "";
}

std::string LaunchPath(const std::string& exePath, EnvironmentBlock environment) {
  if (IsPlainExecArgument(exePath)) return exePath;
  std::vector<std::string> folders;
  std::string home = HomeDir(environment);
  if (!home.empty() && home != "/") folders.push_back(home + "/.local/bin");
  const std::string search = FindVariable(environment, "PATH").value_or("");
  for (std::size_t start = 0; start <= search.size();) {
    std::size_t end = search.find(':', start);
    if (end == std::string::npos) end = search.size();
    const std::string folder = search.substr(start, end - start);
    if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
    start = end + 1;
  }
  folders.push_back("/usr/local/bin");
  folders.push_back("/usr/bin");
  for (const std::string& folder : folders) {
    const std::string launcher = folder + "/" + kLauncherName;
    if (IsPlainExecArgument(launcher) && SameFile(launcher, exePath)) return launcher;
  }
  return exePath;
}

std::string DesktopEntryText(const std::string& launchPath) {
  // NoDisplay: the entry is there for the file type, not as a menu item the user never
  // asked for.
  return std::string(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Version=1.0\n"
             "Name=Velmoran\n"
             "Exec=") +
         ExecArgument(launchPath) +
         " %f\n"
         "Icon=" +
         kIconName +
         "\n"
         "MimeType=" +
         kBoardMimeType +
         ";\n"
         "Terminal=false\n"
         "NoDisplay=true\n";
}

bool RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                EnvironmentBlock environment) {
  std::vector<char*> argv;
  std::vector<std::string> owned;
  owned.reserve(arguments.size() + 1);
  owned.push_back(program);
  for (const std::string& argument : arguments) owned.push_back(argument);
  for (std::string& text : owned) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* const* envp = environment != nullptr ? const_cast<char* const*>(environment) : environ;
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), envp);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;

  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Status InstallDesktopAssociation(const std::string& exePath, const std::string& description,
                                 EnvironmentBlock environment) {
  const std::string launchPath = LaunchPath(exePath, environment);
  const std::string unlaunchable = UnlaunchableReason(launchPath);
  if (!unlaunchable.empty()) {
    return Status::Fail("no desktop can start the program at " + launchPath + ", since " + unlaunchable +
                        "; install it where its path is plain, such as under ~/.local, and associate again");
  }
  const DesktopPaths paths = DesktopPathsFor(environment);

  Status status = MakeFolders(paths.mimeFolder + "/packages");
  if (status.ok()) status = WriteWholeFile(paths.mimePackage, MimePackageText(description));
  if (status.ok()) status = MakeFolders(paths.applications);
  if (status.ok()) status = WriteWholeFile(paths.desktopEntry, DesktopEntryText(launchPath));
  if (status.ok()) status = MakeFolders(ConfigHome(environment));
  if (status.ok()) {
    ProfileFile mimeapps(paths.mimeappsList);
    mimeapps.WriteString(kDefaultApplicationsSection, kBoardMimeType, kDesktopEntryName);
    status = mimeapps.Save();
  }

  // Whatever was written takes effect only once the databases know it.
  RunProgram("update-mime-database", {paths.mimeFolder}, environment);
  RunProgram("update-desktop-database", {paths.applications}, environment);
  return status;
}

Status RemoveDesktopAssociation(EnvironmentBlock environment) {
  const DesktopPaths paths = DesktopPathsFor(environment);

  Status status = RemoveFile(paths.mimePackage);
  if (!status.ok()) return status;
  const std::string packages = paths.mimeFolder + "/packages";
  if (HasPackages(packages)) {
    RunProgram("update-mime-database", {paths.mimeFolder}, environment);
  } else {
    // No package is left, so the whole generated database described only our type.
    for (const char* name : kMimeDatabaseFiles) RemoveGenerated(paths.mimeFolder + "/" + name);
  }
  RemoveGenerated(paths.mimeFolder + "/" + kMimeMediaFolder + "/" + kMimeTypeFile);
  RemoveIfEmpty(paths.mimeFolder + "/" + kMimeMediaFolder);
  if (!HasPackages(packages)) {
    RemoveIfEmpty(packages);
    RemoveIfEmpty(paths.mimeFolder);
  }

  status = RemoveFile(paths.desktopEntry);
  if (!status.ok()) return status;
  if (FolderExists(paths.applications)) {
    RunProgram("update-desktop-database", {paths.applications}, environment);
    const std::string cache = paths.applications + "/mimeinfo.cache";
    std::string bytes;
    if (ReadWholeFile(cache, bytes).ok() && bytes == kEmptyDesktopCache) RemoveGenerated(cache);
    RemoveIfEmpty(paths.applications);
  }

  ProfileFile mimeapps(paths.mimeappsList);
  const std::string named = mimeapps.ReadString(kDefaultApplicationsSection, kBoardMimeType, "");
  if (FirstEntry(named) != kDesktopEntryName) return Status::Ok();
  mimeapps.DeleteKey(kDefaultApplicationsSection, kBoardMimeType);
  if (mimeapps.ReadSection(kDefaultApplicationsSection).empty()) {
    mimeapps.EraseSection(kDefaultApplicationsSection);
  }
  status = mimeapps.Save();
  if (!status.ok()) return status;
  struct stat info {};
  if (::stat(paths.mimeappsList.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
    return RemoveFile(paths.mimeappsList);
  }
  return Status::Ok();
}
