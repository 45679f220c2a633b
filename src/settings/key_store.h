// The persistent key store that stands in for the registration database.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"

// The folder that stands for HKEY_CLASSES_ROOT:
// DataHome + "/velmoran/registry/HKEY_CLASSES_ROOT/".
std::string DefaultKeyStoreRoot(EnvironmentBlock environment);

// The keys of the file association, kept as folders: a key name is a path of names
// joined by "\" ("Velmoran.Board\shell\open\command"), each name one folder inside
// its parent's, the key's default value in the file kValueFileName of its folder.
// Names match without regard to case and keep the spelling they were created with.
//
// Every operation answers with a Boolean and reports nothing. A name the store
// cannot hold (empty, longer than kMaxKeyNameLength, an empty name between "\"s, "."
// or "..", "/" or NUL in a name, or kValueFileName) is refused with false, so that no
// operation reaches outside the root.
class KeyStore {
 public:
  static constexpr std::size_t kMaxKeyNameLength = 255;
  static constexpr const char* kValueFileName = "(Default)";

  explicit KeyStore(std::string root);

  const std::string& Root() const { return root_; }

  bool KeyExists(const std::string& name) const;
  // False when the key exists already; otherwise creates it with every missing key on
  // its path and answers whether that worked.
  bool CreateKey(const std::string& name);
  // Sets the key's default value (up to the first NUL of text); false, creating
  // nothing, when the key does not exist.
  bool SetKeyValue(const std::string& name, const std::string& text);
  // Deletes the key with all its subkeys; false when it does not exist.
  bool DeleteKey(const std::string& name);

  // The key's default value, empty when none was set; nullopt when the key does not
  // exist.
  std::optional<std::string> KeyValue(const std::string& name) const;

 private:
  // The folder of each name of the path that exists, in order: the whole path when the
  // key exists, fewer when it does not. nullopt for a name the store refuses.
  std::optional<std::vector<std::string>> Resolve(const std::string& name) const;
  std::optional<std::string> KeyFolder(const std::string& name) const;

  std::string root_;  // without a trailing "/"
};

// The names of a key name's path in order ("A\\B" gives A and B); nullopt for a name
// the store refuses (see KeyStore).
std::optional<std::vector<std::string>> SplitKeyName(const std::string& name);
