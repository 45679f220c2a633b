// The key store's names on any text: a name that is taken splits into names that join
// back to it, none of which can leave the store's folder; and the key it names can be
// made, read, valued and deleted inside a scratch store without a trace outside it.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "settings/key_store.h"

#include "fuzz_support.h"

namespace {

using fuzz::Check;
using fuzz::ScratchFolder;

std::size_t EntriesIn(const std::string& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<std::string>> parts = SplitKeyName(name);
  if (!parts) {
    const KeyStore store(ScratchFolder() + "/root");
    Check(!store.KeyExists(name));
    return 0;
  }

  Check(!name.empty() && name.size() <= KeyStore::kMaxKeyNameLength);
  std::string joined;
  for (const std::string& part : *parts) {
    Check(!part.empty() && part != "." && part != "..");
    Check(part.find('/') == std::string::npos && part.find('\0') == std::string::npos);
    Check(part.find('\\') == std::string::npos);
    Check(!EqualsIgnoringCase(part, KeyStore::kValueFileName));
    if (&part != &parts->front()) joined += '\\';
    joined += part;
  }
  Check(joined == name);

  const std::string root = ScratchFolder() + "/root";
  KeyStore store(root);
  Check(!store.KeyExists(name));
  Check(store.CreateKey(name));
  Check(store.KeyExists(name));
  Check(!store.CreateKey(name));
  Check(store.KeyValue(name) == std::string());
  Check(store.SetKeyValue(name, name));
  Check(store.KeyValue(name) == name);
  // One folder for each name of the path and the value file, all inside the root.
  Check(EntriesIn(root) == parts->size() + 1);
  Check(EntriesIn(ScratchFolder()) == parts->size() + 2);
  Check(store.DeleteKey(parts->front()));
  Check(!store.KeyExists(name));
  Check(EntriesIn(root) == 0);
  return 0;
}
