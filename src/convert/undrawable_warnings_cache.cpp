// Remembering the warnings of the captions seen lately.
#include "convert/undrawable_warnings_cache.h"

std::vector<std::string> UndrawableWarningsCache::Of(const std::string& text,
                                                    const std::string& what) {
  std::string key = what;
  key.append(1, '\0').append(text);
  const std::lock_guard lock(mutex_);
  if (auto found = known_.find(key); found != known_.end()) return found->second;
  if (known_.size() >= kRemembered) known_.clear();  // texts that do not repeat
  return known_.emplace(std::move(key), find_(text, what)).first->second;
}
