// The board-file association: key-store keys, WIN.INI entry, desktop pieces.
#pragma once

#include <string>
#include <vector>

#include "platform/environment.h"
#include "base/status.h"

// The association of board files with the program: the keys of the class and of the
// extension in the key store, the BRD entry of WIN.INI's [Extensions] under Windows
// 3.x, and the desktop's own file-type pieces.

inline constexpr const char* kBoardExtensionKey = ".BRD";
inline constexpr const char* kBoardClassKey = "Velmoran.Board";
inline constexpr const char* kBoardTypeName = "Chess Board Position File";

inline constexpr const char* kAssociateCaption = "Associate with B&RD files";
inline constexpr const char* kDisassociateCaption = "Disassociate from B&RD files";
inline constexpr const char* kAssociatedMessage = "You may now double-click on a BRD file to open it.";
inline constexpr const char* kDisassociatedMessage =
    "You can NOT now double-click on a BRD file to open it.";

// Shown in place of kAssociatedMessage when the desktop's pieces could not be put in
// place, followed by why (the system's text, or the path no desktop can start).
inline constexpr const char* kDesktopNotAssociatedMessage =
    "You can NOT yet double-click on a BRD file to open it: ";

inline constexpr const char* kExtensionsSection = "Extensions";
inline constexpr const char* kExtensionsKey = "BRD";

// What the toggle works with besides the flag itself.
struct AssociationContext {
  std::string exePath;       // the program's full path
  std::string keyStoreRoot;  // the folder that stands for HKEY_CLASSES_ROOT
  std::string windowsDir;    // ends with "/", or empty
  bool isWin3x = false;
  EnvironmentBlock environment = nullptr;  // for the desktop's data and config folders
};

// One key of an association with the default value it is given.
struct AssociationKey {
  std::string name;
  std::string value;
};

// The keys in the order they are written: eight on later systems, five under Windows
// 3.x (no edit verb, no icon). The commands quote the program and the file, so a path
// with a space still names the right program and the whole file.
std::vector<AssociationKey> AssociationKeys(const std::string& exePath, bool isWin3x);

// The caption of the button and the message after a toggle, by the state reached.
const char* AssociationCaption(bool associated);
const char* AssociationMessage(bool associated);

std::string WinIniPath(const std::string& windowsDir);

// Rewrites [Extensions] of the profile file at path: every entry is read in file
// order with its value, the BRD entry is dropped (disassociate) or added at the end
// (associate), the section is erased and the entries written back in order. A section
// left empty is not written again. The profile matches key names without regard to
// case, so "brd" is the BRD entry too; one that is there when associating takes the
// new value in its own place, or it would still name another program. Fails with
// "Unable to write to " + path, the file unchanged.
Status RewriteExtensionsSection(const std::string& path, bool associate, const std::string& exePath);

// Writes the keys of AssociationKeys and installs the desktop pieces. An extension key
// that is there already (another program's, or left by a partly removed association)
// is taken over, so the association really points here. The key store's answers are not
// reported; the desktop's are, since without them a double-click does nothing.
Status WriteAssociation(const AssociationContext& context);

// Deletes both keys with everything below them and removes the desktop pieces.
void RemoveAssociation(const AssociationContext& context);

// The whole toggle: WIN.INI first under Windows 3.x (its failure stops everything,
// the flag unchanged), then the store and the desktop, and the flag flips whatever
// they answered. When message is given it receives what the toggle shows afterwards:
// the state's message, or, after associating, why the desktop will not open a board
// file on a double-click.
Status ToggleAssociation(bool& brdAssociated, const AssociationContext& context,
                         std::string* message = nullptr);
