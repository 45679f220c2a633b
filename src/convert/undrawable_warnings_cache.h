// Warnings for the characters of worksheet captions, remembered for the texts seen lately.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// A batch's captions are mostly the same few ("White to move"), and finding what no font
// has lays the text out; so each text's warnings are found once. Asked on any thread.
class UndrawableWarningsCache {
 public:
  using Finder =
      std::function<std::vector<std::string>(const std::string& text, const std::string& what)>;

  explicit UndrawableWarningsCache(Finder find) : find_(std::move(find)) {}
  std::vector<std::string> Of(const std::string& text, const std::string& what);

 private:
  static constexpr std::size_t kRemembered = 1024;
  Finder find_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::vector<std::string>> known_;
};
