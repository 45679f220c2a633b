// The desktop's side of the board-file association on freedesktop systems.
#pragma once

#include <string>
#include <vector>

#include "platform/environment.h"
#include "base/status.h"

// The desktop's side of the board-file association on freedesktop systems: a
// shared-MIME-info package that gives *.brd (any case) a type of its own, a desktop
// entry that opens such a file in this program, and the program as the type's default
// application. The type is a kind of plain text, so the desktop also offers its text
// editors for it ("Open With"), which is how a board file gets edited by hand.

inline constexpr const char* kBoardMimeType = "application/x-velmoran-board";
inline constexpr const char* kDesktopEntryName = "velmoran.desktop";
inline constexpr const char* kMimePackageName = "velmoran-board.xml";
inline constexpr const char* kDefaultApplicationsSection = "Default Applications";
// The icon both desktop entries name; the install step puts it in the hicolor theme.
inline constexpr const char* kIconName = "velmoran";
// The program's name on the search path, as the install step links it.
inline constexpr const char* kLauncherName = "velmoran";


// Where the pieces go.
struct DesktopPaths {
  std::string mimeFolder;     // DataHome/mime
  std::string mimePackage;    // DataHome/mime/packages/velmoran-board.xml
  std::string applications;   // DataHome/applications
  std::string desktopEntry;   // DataHome/applications/velmoran.desktop
  std::string mimeappsList;   // ConfigHome/mimeapps.list
};
DesktopPaths DesktopPathsFor(EnvironmentBlock environment);

// The MIME package, with the type described as description.
std::string MimePackageText(const std::string& description);

// One argument of a desktop entry's Exec line, in the escapes of a desktop-entry string.
// A plain argument stands bare; one with a character that the Exec syntax reserves
// (blanks, quotes, backslash, "$", "*" and the like) is quoted, with '"', '`', '$' and
// backslash escaped inside the quotes. A literal "%" is "%%" either way. Simple launchers take
// the first word of Exec as it stands, so a bare path is the one they all read alike.
std::string ExecArgument(const std::string& argument);

// True when the argument needs no quoting on an Exec line and holds no "%".
bool IsPlainExecArgument(const std::string& argument);

// Why no desktop can start the program at path from an Exec line, or empty when one
// can: a path that is not UTF-8 text, holds a control character, or a "%" (which the
// GLib-based desktops look up undoubled and so never find).
std::string UnlaunchableReason(const std::string& path);

// The path the desktop entry starts: exePath when it is plain, else the first plain
// "velmoran" in ~/.local/bin, on PATH, in /usr/local/bin or /usr/bin that is this very
// program (a link to it, as the install step makes), else exePath.
std::string LaunchPath(const std::string& exePath, EnvironmentBlock environment);

// The desktop entry that opens one board file in the program at launchPath.
std::string DesktopEntryText(const std::string& launchPath);

// Runs program (found on PATH) with the arguments, never through a shell, with the
// environment given (this process's when null), its output discarded, and waits for
// it. True when it ran and exited with 0; false also when it is not installed.
bool RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                EnvironmentBlock environment);

// Writes the three pieces, with the entry starting LaunchPath(exePath), and refreshes the
// desktop's databases. When no desktop could start that path nothing is written and it
// fails with the reason. Otherwise it stops at the first piece that cannot be written
// and fails with the system's text; the databases are refreshed either way.
Status InstallDesktopAssociation(const std::string& exePath, const std::string& description,
                                 EnvironmentBlock environment);

// Removes what InstallDesktopAssociation added: the package and the entry, the default
// application when it still names this program, and the databases' traces of the
// type. Folders and a mimeapps.list section left empty go as well, since they held
// nothing of the user's. Fails with the system's text when a piece cannot be removed.
Status RemoveDesktopAssociation(EnvironmentBlock environment);
