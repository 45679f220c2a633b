// Installing and removing the freedesktop pieces of the board-file association.
#include "platform/desktop_association.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/file_io.h"
#include "settings/profile_file.h"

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

std::string ConfigHome(EnvironmentBlock environment) {
  std::optional<std::string> config = FindVariable(environment, "XDG_CONFIG_HOME");
  if (config && !config->empty() && config->front() == '/') {
    while (config->size() > 1 && config->back() == '/') config->pop_back();
    return *config;
  }
  std::string home = HomeDir(environment);
  if (home == "/") home.clear();
  return home + "/.config";
}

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

std::string ExecArgument(const std::string& argument) {
  // The Exec syntax: inside double quotes, '"', '`', '$' and '\' take a backslash, and
  // a literal '%' is "%%".
  std::string command = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') command += '\\';
    command += c;
    if (c == '%') command += '%';
  }
  command += '"';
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

std::string DesktopEntryText(const std::string& exePath) {
  // NoDisplay: the entry is there for the file type, not as a menu item the user never
  // asked for.
  return std::string(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Version=1.0\n"
             "Name=Velmoran\n"
             "Exec=") +
         ExecArgument(exePath) +
         " %f\n"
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
  const DesktopPaths paths = DesktopPathsFor(environment);

  Status status = MakeFolders(paths.mimeFolder + "/packages");
  if (status.ok()) status = WriteWholeFile(paths.mimePackage, MimePackageText(description));
  if (status.ok()) status = MakeFolders(paths.applications);
  if (status.ok()) status = WriteWholeFile(paths.desktopEntry, DesktopEntryText(exePath));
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
