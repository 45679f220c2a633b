// Associating board files with the program and undoing it.
#include "settings/association.h"

#include "platform/desktop_association.h"
#include "base/ascii_case.h"
#include "settings/key_store.h"
#include "platform/profile_file.h"

namespace {

std::string ClassKey(const char* below) { return std::string(kBoardClassKey) + below; }

}  // namespace

std::vector<AssociationKey> AssociationKeys(const std::string& exePath, bool isWin3x) {
  const std::string quotedExe = "\"" + exePath + "\"";
  std::vector<AssociationKey> keys = {
      {kBoardExtensionKey, kBoardClassKey},
      {kBoardClassKey, kBoardTypeName},
      {ClassKey("\\shell"), "open"},
      {ClassKey("\\shell\\open"), "&Open"},
      {ClassKey("\\shell\\open\\command"), quotedExe + " \"%1\""},
  };
  if (!isWin3x) {
    keys.push_back({ClassKey("\\shell\\edit"), "&Edit"});
    keys.push_back({ClassKey("\\shell\\edit\\command"), "NOTEPAD.EXE \"%1\""});
    keys.push_back({ClassKey("\\DefaultIcon"), exePath + ",1"});
  }
  return keys;
}

const char* AssociationCaption(bool associated) {
  return associated ? kDisassociateCaption : kAssociateCaption;
}

const char* AssociationMessage(bool associated) {
  return associated ? kAssociatedMessage : kDisassociatedMessage;
}

std::string WinIniPath(const std::string& windowsDir) { return windowsDir + "WIN.INI"; }

Status RewriteExtensionsSection(const std::string& path, bool associate, const std::string& exePath) {
  ProfileFile winIni(path);
  // Other programs' values go back as their lines hold them: uncut, quotes and all.
  std::vector<std::pair<std::string, std::string>> entries = winIni.ReadSectionEntries(kExtensionsSection);
  if (associate) {
    const std::string value = exePath + " ^.BRD";
    bool replaced = false;
    for (auto& entry : entries) {
      if (EqualsIgnoringCase(entry.first, kExtensionsKey)) {
        entry.second = value;
        replaced = true;
      }
    }
    if (!replaced) entries.emplace_back(kExtensionsKey, value);
  } else {
    std::erase_if(entries, [](const auto& entry) { return EqualsIgnoringCase(entry.first, kExtensionsKey); });
  }

  const Status refused = Status::Fail("Unable to write to " + path);
  winIni.EraseSection(kExtensionsSection);
  for (const auto& [key, value] : entries) {
    if (!winIni.WriteString(kExtensionsSection, key, value)) return refused;
  }
  return winIni.Save();
}

namespace {

void WriteKeys(KeyStore& store, const std::vector<AssociationKey>& keys) {
  // The extension key decides: when it can be neither made nor found, nothing is written.
  if (!store.CreateKey(keys.front().name) && !store.KeyExists(keys.front().name)) return;
  for (const AssociationKey& key : keys) {
    store.CreateKey(key.name);
    store.SetKeyValue(key.name, key.value);
  }
}

}  // namespace

Status WriteAssociation(const AssociationContext& context) {
  KeyStore store(context.keyStoreRoot);
  WriteKeys(store, AssociationKeys(context.exePath, context.isWin3x));
  return InstallDesktopAssociation(context.exePath, kBoardTypeName, context.environment);
}

void RemoveAssociation(const AssociationContext& context) {
  KeyStore store(context.keyStoreRoot);
  store.DeleteKey(kBoardExtensionKey);
  store.DeleteKey(kBoardClassKey);
  (void)RemoveDesktopAssociation(context.environment).ok();
}

Status ToggleAssociation(bool& brdAssociated, const AssociationContext& context, std::string* message) {
  if (context.isWin3x) {
    Status status = RewriteExtensionsSection(WinIniPath(context.windowsDir), !brdAssociated, context.exePath);
    if (!status.ok()) return status;
  }
  Status desktop = Status::Ok();
  if (brdAssociated) {
    RemoveAssociation(context);
  } else {
    desktop = WriteAssociation(context);
  }
  brdAssociated = !brdAssociated;
  if (message != nullptr) {
    *message = desktop.ok() ? AssociationMessage(brdAssociated)
                            : kDesktopNotAssociatedMessage + desktop.message() + ".";
  }
  return Status::Ok();
}
